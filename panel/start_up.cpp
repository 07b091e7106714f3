#include "panel/start_up.h"

#include "overlay/overlay_window.h"
#include "panel/panel_layout.h"

namespace varnholt {

bool EndIfAnotherInstance(Desktop& desktop) {
    if (!desktop.AnotherInstanceRunning()) return false;
    // A start that showed nothing would look to the user as if it failed.
    desktop.ShowRunningInstance();
    desktop.End();
    return true;
}

void StartUp(Core& core) {
    Panel& p = core.ui.panel;
    PlacePanel(core, core.ui.desktop.ScreenWidth());
    SetUpOverlay(core);
    // Shown before the entry box can take the focus.
    p.Form1.Show();
    p.Combo1.SetListIndex(0);
    p.Text1.SetFocus();
}

}  // namespace varnholt
