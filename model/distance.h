// The route's distance against the scale, and the readout on the panel.
#pragma once

#include <optional>
#include <string_view>

#include "core.h"

namespace varnholt {

// The route's distance in the unit of the scale text; nothing when the text
// is no number or the distance is not finite.
std::optional<double> RouteDistance(const Measurement& m, std::string_view scaleText);

// Writes the banked total plus the route's distance to the readout, in the
// unit chosen, and keeps the value with its error: the banked error plus the
// route's. An unusable scale text counts the route as 0 and asks for the
// scale on the prompt line. Then the tooltips, as ShowPrecision.
void ShowDistance(Core& core);

// The tooltip of the readout and of its unit: how exact what the readout
// shows is, with the scale as it is now. Every change of the scale or the
// route that leaves the readout's text alone calls it too.
void ShowPrecision(Core& core);

// Adds the route's distance, in metres, to Accumulated, and its error at
// this scale to AccumulatedError. Returns false, and banks nothing, when the
// distance or the new total would not be finite.
bool BankRoute(Core& core);

}  // namespace varnholt
