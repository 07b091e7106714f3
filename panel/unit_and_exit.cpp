#include "panel/unit_and_exit.h"

#include "model/distance.h"

namespace varnholt {

void UnitChanged(Core& core) {
    Panel& p = core.ui.panel;
    p.Label3.SetCaption(p.Combo1.ListIndex() == 0 ? "m" : "km");
    ShowDistance(core);
    p.Text1.SetFocus();
}

void Exit(Core& core) { core.ui.desktop.End(); }

void PanelClosed(Core& core) { core.ui.overlay.Form2.Close(); }

}  // namespace varnholt
