#include "platform/win32/readout_menu.h"

namespace varnholt::win32 {

std::int16_t ModifierBits() {
    return static_cast<std::int16_t>((GetKeyState(VK_SHIFT) < 0 ? 1 : 0) | (GetKeyState(VK_CONTROL) < 0 ? 2 : 0) |
                                     (GetKeyState(VK_MENU) < 0 ? 4 : 0));
}

// A static control takes no focus, so its context menu only ever comes from
// the right button's release over it (SS_NOTIFY makes it hit-testable).
void ReportReadoutMouse(Win32Label& label2, Win32Label& label3, Events& events) {
    label2.ReportContextMenu([&events] { events.Label2_MouseUp(RightButton, ModifierBits()); });
    label3.ReportContextMenu([&events] { events.Label3_MouseUp(RightButton, ModifierBits()); });
}

}  // namespace varnholt::win32
