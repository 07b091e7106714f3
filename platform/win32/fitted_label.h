// A static control whose caption keeps to its box: wider than the box, it is
// drawn smaller, then cut at the left behind "…", as FitCaption chooses.
// WM_GETTEXT keeps the whole caption, for screen readers and test drivers.
#pragma once

#include <string_view>

#include "platform/win32/win.h"

namespace varnholt::win32 {

// Takes over the label's painting for the captions that do not fit (those
// that fit it paints as ever) and gives it a tooltip: the one the program
// sets, or the whole caption while it is shown cut.
void FitCaptions(HWND label);

// The program's tooltip for a label given to FitCaptions; empty for none.
void SetFittedToolTip(HWND label, std::string_view utf8);

}  // namespace varnholt::win32
