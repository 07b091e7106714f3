#include "panel/start_up.h"

#include "overlay/overlay_window.h"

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
    const float screenWidth = core.ui.desktop.ScreenWidth();
    // A size change: the panel's resize handler runs from inside this call.
    p.Form1.SetWidth(screenWidth - 500);
    p.Form1.SetTop(500);
    p.Form1.SetLeft(screenWidth / 2 - p.Form1.Width() / 2);
    p.Picture1.SetLeft(p.Form1.Width() / 2 - p.Picture1.Width() / 2);
    SetUpOverlay(core);
    // Shown before the entry box can take the focus.
    p.Form1.Show();
    p.Combo1.SetListIndex(0);
    p.Text1.SetFocus();
}

}  // namespace varnholt
