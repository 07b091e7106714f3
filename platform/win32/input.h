// The one place the Win32 desktop's input codes become the core's: buttons,
// modifiers and auto-repeat, and the screen points of mouse messages. Key
// codes need none: the core's are Windows' own virtual-key codes.
#pragma once

#include "platform/win32/win.h"

namespace varnholt::win32 {

// The button a button message (WM_LBUTTONDOWN and the like) is about.
std::int16_t ButtonOfMessage(UINT msg);

// The buttons held, from a mouse message's key-state word.
std::int16_t ButtonBits(WPARAM keys);

// The modifier keys held as the message being handled was sent.
std::int16_t ModifierBits();

// A key message's flag for a key that was down already: the desktop's
// auto-repeat of a held key.
inline bool IsAutoRepeat(LPARAM lp) { return (lp & (LPARAM{1} << 30)) != 0; }

// A mouse message's point, given in the client area of `hwnd`, on the screen.
ScreenPoint ScreenPointOf(HWND hwnd, LPARAM lp);

}  // namespace varnholt::win32
