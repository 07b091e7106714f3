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
    PanelRoles& p = core.panel;
    PlacePanel(core, core.ui.desktop.ScreenWidth());
    SetUpOverlay(core);
    // Shown before the entry box can take the focus.
    p.window.Show();
    p.unitChoice.SetListIndex(0);
    p.scaleEntry.SetFocus();
}

}  // namespace varnholt
