// The measurement follows the map: after the map moved under the overlay,
// the marks leave their old places, every stored point moves with the map,
// and the marks are drawn at the new places. Points now off the screen stay
// stored; the surfaces drop what falls off them, and the marks show again
// when a later move brings them back.
#pragma once

#include "core.h"
#include "model/reanchoring.h"

namespace varnholt {

// Nothing changes for an unusable move. The readout follows (a zoom rounds
// the points) with its error band grown by the move's.
void Reanchor(Core& core, const Reanchoring& r);

}  // namespace varnholt
