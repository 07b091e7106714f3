// How far the readout can be off, to first order: a click can miss a point by
// half a pixel either way, so each measured length is good to about one
// pixel. The scale bar's length L gives 1/L; a route of n points has n - 1
// legs, each good to a pixel, over its length.
// Moving the points after the map moved adds its own pixels to both.
#pragma once

#include <string>

#include "model/measurement.h"

namespace varnholt {

struct RelativeError {
    double scale = 0;  // 1 / L
    double route = 0;  // (RouteCount - 1) / RouteLength
    double Total() const { return scale + route; }
};

// Takes the route's length in pixels, RouteLength(m), from the caller, which
// sums it once for the readout and its tooltip: the sum is the one cost of a
// click that grows with the route.
//
// Nothing (all 0) before the scale has both ends; no route part for a route
// of fewer than two points or of no length.
RelativeError RelativeErrorOf(const Measurement& m, double routeLength);

// The absolute error of a value measured with this relative error, in the
// value's own unit.
double AbsoluteError(const RelativeError& e, double value);

// The tooltip of the readout and its unit: empty before the scale exists;
// then the readout of Shown with its unit ("m" or "km"), on the next line the
// scale bar's length in whole pixels, and, when ShownError bounds it by more
// than nothing, that error as a percentage of Shown and in the unit, to two
// significant digits.
std::string PrecisionTooltip(const Measurement& m, bool metres);

}  // namespace varnholt
