// The desktop's mouse codes as the core's handlers take them.
#pragma once

#include "platform/win32/win.h"

namespace varnholt::win32 {

// The buttons held, from a mouse message's key-state word.
std::int16_t ButtonBits(WPARAM keys);

// A mouse message's point, given in the client area of `hwnd`, on the screen.
ScreenPoint ScreenPointOf(HWND hwnd, LPARAM lp);

}  // namespace varnholt::win32
