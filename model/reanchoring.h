// Moving the stored points with the map: where a place of the old screen
// lies now, and how much the map zoomed about it. Found by the matcher, or
// by the user clicking the new places of known points.
#pragma once

#include "model/map_match.h"
#include "model/measurement.h"

namespace varnholt {

struct Reanchoring {
    SubPixel from;                // a place on the screen before the map moved
    SubPixel to;                  // where that place of the map lies now
    double scale = 1;             // the map's zoom about it
    double uncertainty = 0;       // pixels, of `to`
    double scaleUncertainty = 0;  // relative, of `scale`
};

// The move a match found for the point it followed; a refused match gives
// a move that moves nothing.
Reanchoring FromMatch(ScreenPoint followed, const MapMatch& match);
// The user clicked where a known point lies now: good to half a pixel.
Reanchoring FromClick(ScreenPoint was, ScreenPoint now);
// ...and where a second one lies: their distance gives the zoom. Two points
// at one place, before or after, give no zoom.
Reanchoring FromClicks(ScreenPoint wasA, ScreenPoint nowA, ScreenPoint wasB, ScreenPoint nowB);

// Finite, with a zoom above 0.
bool IsUsable(const Reanchoring& r);

// Every stored point, the removed ones still readable included, goes to
// to + scale (p - from), saturated to what a ScreenPoint holds. A pure pan
// moves all by the same whole pixels, so every length stays exact; a zoom
// rounds each point. The errors of the scale bar and the route grow by what
// the move adds to a length that spans it, and by the rounding. Returns
// false, and moves nothing, for an unusable move.
bool MoveStoredPoints(Measurement& m, const Reanchoring& r);

}  // namespace varnholt
