// The Windows headers, included after the platform interface: <windows.h>
// defines GWL_EXSTYLE, WS_EX_LAYERED and LWA_ALPHA as macros, which would
// otherwise rewrite the interface's constants of the same names.
#pragma once

#include "platform/forms.h"
#include "platform/events.h"

#include <windows.h>
#include <commctrl.h>
#include <imm.h>

#include <string>
#include <string_view>
#include <cmath>

namespace varnholt::win32 {

// Twips at the interface, pixels here: the conversion happens at this edge only.
inline int ToPixels(float twips) { return static_cast<int>(std::lround(twips / TwipsPerPixel)); }
inline float ToTwips(int pixels) { return static_cast<float>(pixels) * TwipsPerPixel; }

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// The modifier keys held now, as the core's handlers take them: 1 Shift,
// 2 Ctrl, 4 Alt.
std::int16_t ModifierBits();

// The text of any window, as WM_GETTEXT gives it.
std::wstring WindowText(HWND hwnd);

}  // namespace varnholt::win32
