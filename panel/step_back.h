// Taking points back: Back, Clear, Accumulate and Reset.
#pragma once

#include "core.h"

namespace varnholt {

// Removes the most recent point and erases its marks, without repainting.
void StepBack(Core& core);

// Takes the last point back and repaints what remains; refuses a route
// segment while the scale text is unusable.
void Back(Core& core);
void Clear(Core& core);       // the route goes, the scale stays
void Accumulate(Core& core);  // banks the route's distance, then clears it
void Reset(Core& core);       // everything goes, the banked total too

}  // namespace varnholt
