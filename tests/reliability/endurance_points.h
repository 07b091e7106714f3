// The points both endurance tests click: two scale ends, and route points
// scattered over a patch clear of the scale's markers, so that the commands
// that erase without repainting leave the scale whole.
#pragma once

#include <cstdlib>

#include "platform/types.h"

namespace varnholt::endurance {

inline constexpr ScreenPoint ScaleEnds[] = {{100, 300}, {300, 300}};

inline ScreenPoint RoutePoint(int i) {
    return {600 + static_cast<int>((i * 7919L) % 800), 400 + static_cast<int>((i * 104729L) % 500)};
}

// The long route's length: VARNHOLT_ENDURANCE_POINTS, by default 10^4.
inline int LongRoute() {
    const char* env = std::getenv("VARNHOLT_ENDURANCE_POINTS");
    return env ? std::atoi(env) : 10000;
}

}  // namespace varnholt::endurance
