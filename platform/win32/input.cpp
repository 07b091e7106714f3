/*
 * Turns the button, key-state and position values of Win32 messages into the core's masks and
 * screen points, keeping no state between calls.
 */
#include "platform/win32/input.h"

namespace varnholt::win32 {

std::int16_t ButtonOfMessage(UINT msg) {
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: return LeftButton;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK: return RightButton;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: return MiddleButton;
    // Any other message, the X buttons' included, gives 0: no button.
    default: return 0;
    }
}

std::int16_t ButtonBits(WPARAM keys) {
    // Left and middle held together give LeftButton | MiddleButton; the word's Shift and Ctrl bits
    // are ignored.
    return static_cast<std::int16_t>(((keys & MK_LBUTTON) != 0 ? LeftButton : 0) |
                                     ((keys & MK_RBUTTON) != 0 ? RightButton : 0) |
                                     ((keys & MK_MBUTTON) != 0 ? MiddleButton : 0));
}

std::int16_t ModifierBits() {
    // A key that is down has the high bit set, so its SHORT is negative; the low bit is only the
    // toggle.
    return static_cast<std::int16_t>((GetKeyState(VK_SHIFT) < 0 ? ShiftMask : 0) |
                                     (GetKeyState(VK_CONTROL) < 0 ? CtrlMask : 0) |
                                     (GetKeyState(VK_MENU) < 0 ? AltMask : 0));
}

ScreenPoint ScreenPointOf(HWND hwnd, LPARAM lp) {
    // Signed: a captured pointer reports points left of or above the window.
    POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
    // Converts p in place: a low word of 0xFFFF went in as x = -1, one pixel left of the client
    // area.
    ClientToScreen(hwnd, &p);
    return {static_cast<std::int32_t>(p.x), static_cast<std::int32_t>(p.y)};
}

}  // namespace varnholt::win32
