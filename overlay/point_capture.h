// Clicks on the overlay: the two ends of the scale bar, then the route.
#pragma once

#include "core.h"

namespace varnholt {

// The screen pixel a click on the overlay takes now.
ScreenPoint ClickPixel(Core& core);

// A click takes the cursor's position as the next scale end or route point.
void OverlayClicked(Core& core);
// A double click (after its first click) sends the focus to the panel.
void OverlayDoubleClicked(Core& core);

}  // namespace varnholt
