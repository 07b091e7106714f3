/*
 * Readies both windows at start-up, keeps the unit label and readout in step with the drop-down,
 * and ends the program. Start-up sets the panel's width before anything is centred, since each
 * left is computed from it.
 */
#include "panel/panel_window.h"

#include "model/distance.h"
#include "overlay/overlay_window.h"

namespace varnholt {

bool EndIfAnotherInstance(Desktop& desktop) {
    if (!desktop.AnotherInstanceRunning()) return false;
    desktop.End();
    return true;
}

void Form1_Load(Core& core) {
    Panel& p = core.ui.panel;
    const float screenWidth = core.ui.desktop.ScreenWidth();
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

void Combo1_Click(Core& core) {
    Panel& p = core.ui.panel;
    // Any index but 0 counts as kilometres.
    p.Label3.SetCaption(p.Combo1.ListIndex() == 0 ? "m" : "km");
    ShowDistance(core);
    p.Text1.SetFocus();
}

void Command3_Click(Core& core) { core.ui.desktop.End(); }

void Form1_Unload(Core& core) { core.ui.overlay.Form2.Close(); }

}  // namespace varnholt
