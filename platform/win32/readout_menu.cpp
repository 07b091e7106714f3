#include "platform/win32/readout_menu.h"

#include "platform/win32/input.h"

namespace varnholt::win32 {

// A static control takes no focus, so its context menu only ever comes from
// the right button's release over it (SS_NOTIFY makes it hit-testable).
void ReportReadoutMouse(Win32Label& label2, Win32Label& label3, Events& events) {
    label2.ReportContextMenu([&events] { events.Label2_MouseUp(RightButton, ModifierBits()); });
    label3.ReportContextMenu([&events] { events.Label3_MouseUp(RightButton, ModifierBits()); });
}

}  // namespace varnholt::win32
