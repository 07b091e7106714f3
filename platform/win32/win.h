// The Windows headers with the platform interface, and the text conversions
// at this edge: UTF-8 in the core, UTF-16 in the system. Win32 only: Qt has
// its own headers and strings.
#pragma once

#include "design.h"
#include "platform/events.h"
#include "platform/platform.h"

#include <windows.h>
#include <commctrl.h>
#include <imm.h>

#include <string>
#include <string_view>

namespace varnholt::win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// The text of any window, as WM_GETTEXT gives it.
std::wstring WindowText(HWND hwnd);

// What a screen reader says for the window (its accessible name), given to
// the system when the window is first asked for its accessible object; for
// a window a MessageHandler takes on.
void SetAccessibleName(HWND hwnd, std::string_view utf8);
// For the window procedures: on the first WM_GETOBJECT the waiting name and
// live setting go to the system, on WM_NCDESTROY they go.
void GiveWaitingAnnotations(HWND hwnd, UINT msg);
// The same at once. False where the system's annotation service does not
// take it (Wine's is a stub).
bool AnnotateName(HWND hwnd, std::string_view utf8);
// Marks a control a polite live region: a screen reader reads out its
// changes, as they are raised, without moving the focus. Given to the
// system as a name is, when first asked for; at once if something has
// asked already.
void SetPoliteLiveRegion(HWND hwnd);

}  // namespace varnholt::win32
