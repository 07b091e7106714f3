// Pixels read from the screen, for the features that look at the map
// beneath the overlay.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace varnholt {

// A rectangle of the screen as it was read: 0x00RRGGBB pixels, rows top
// down, `width` pixels a row; origin is its top-left in screen pixels.
struct ScreenImage {
    ScreenPoint origin;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

}  // namespace varnholt
