#include "platform/win32/input.h"

namespace varnholt::win32 {

std::int16_t ButtonBits(WPARAM keys) {
    return static_cast<std::int16_t>(((keys & MK_LBUTTON) != 0 ? LeftButton : 0) |
                                     ((keys & MK_RBUTTON) != 0 ? RightButton : 0) |
                                     ((keys & MK_MBUTTON) != 0 ? MiddleButton : 0));
}

ScreenPoint ScreenPointOf(HWND hwnd, LPARAM lp) {
    // Signed: a captured pointer reports points left of or above the window.
    POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
    ClientToScreen(hwnd, &p);
    return {static_cast<std::int32_t>(p.x), static_cast<std::int32_t>(p.y)};
}

}  // namespace varnholt::win32
