// What the prompts ask for next. The panel's prompt line says it; the
// overlay's caption says it too until the route's points are asked for, and
// then gives the map its room.
#pragma once

#include "core.h"

namespace varnholt {

enum class Ask { ScaleEnds, ScaleValue, RoutePoints };

void AskFor(Core& core, Ask what);

}  // namespace varnholt
