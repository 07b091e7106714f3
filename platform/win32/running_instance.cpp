// The instance that runs already, brought to the front by a second start.
#include "platform/win32/desktop.h"

#include "platform/win32/control_ids.h"

namespace varnholt::win32 {

UINT ShowRunningMessage() {
    static const UINT message = RegisterWindowMessageW(L"Varnholt.ShowRunning");
    return message;
}

// The running program brings itself forward, in its own thread, by the path
// a user's restore takes; this start, which the user just made, lends it the
// right to take the foreground.
void Win32Desktop::ShowRunningInstance() {
    HWND panel = FindWindowW(PanelClass, nullptr);
    if (!panel) return;  // still starting: it shows itself
    DWORD pid = 0;
    GetWindowThreadProcessId(panel, &pid);
    AllowSetForegroundWindow(pid);
    PostMessageW(panel, ShowRunningMessage(), 0, 0);
}

}  // namespace varnholt::win32
