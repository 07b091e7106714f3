// Clicks on the overlay: the two ends of the scale bar, then the route.
#pragma once

#include "core.h"

namespace varnholt {

void Form2_Click(Core& core);
void Form2_DblClick(Core& core);

}  // namespace varnholt
