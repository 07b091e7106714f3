/*
 * Applies a unit choice, ends the program, or closes the overlay.
 */
#include "panel/unit_and_exit.h"

#include "model/distance.h"

namespace varnholt {

void UnitChanged(Core& core) {
    PanelRoles& p = core.panel;
    // Any index but 0, even -1 for nothing selected, gives "km".
    p.unit.SetCaption(p.unitChoice.ListIndex() == 0 ? "m" : "km");
    ShowDistance(core);
    p.scaleEntry.SetFocus();
}

void Exit(Core& core) { core.ui.desktop.End(); }

void PanelClosed(Core& core) { core.overlay.window.Close(); }

}  // namespace varnholt
