// The panel's other handlers of its own: the unit change, Exit and closing.
#pragma once

#include "core.h"

namespace varnholt {

void UnitChanged(Core& core);  // a unit chosen, by the user or by start-up
void Exit(Core& core);         // at once: no close handler runs
void PanelClosed(Core& core);  // the user closes the panel; never refused

}  // namespace varnholt
