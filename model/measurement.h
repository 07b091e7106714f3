// The measurement in progress: lives as long as the program, owned by the
// Program object and reached by reference through Core.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace varnholt {

struct Measurement {
    // Only the first ScaleCount / RouteCount entries are valid. A removal only
    // lowers the count, so the removed entry stays readable at the index equal
    // to the new count until the next append overwrites it.
    std::vector<ScreenPoint> ScalePoints;
    std::vector<ScreenPoint> RoutePoints;
    std::int32_t ScaleCount = 0;
    std::int32_t RouteCount = 0;
    ScreenPoint CursorPos;
    double Accumulated = 0.0;  // metres, whatever unit the panel shows
    // Metres: each banked route's worst-case error, taken at its own scale
    // when it was banked, summed.
    double AccumulatedError = 0.0;
    // The value the readout shows, in the unit it shows it: what its tooltip
    // speaks of, also after the points it came from are gone. ShownError is
    // its worst-case error in the same unit.
    double Shown = 0.0;
    double ShownError = 0.0;
    // Pixels of error, beyond the clicks' own, that moving the stored points
    // after the map moved (model/reanchoring.h) added to the scale bar's
    // length and to the route's; in the screen's pixels as they are now.
    double ScaleReanchorError = 0.0;
    double RouteReanchorError = 0.0;
};

// Storage becomes exactly count + 1 entries, the point goes at index count.
void Append(std::vector<ScreenPoint>& points, std::int32_t& count, ScreenPoint point);

// The entry at index i; the counts are 32-bit, the storage's index is not.
inline ScreenPoint At(const std::vector<ScreenPoint>& points, std::int32_t i) {
    return points[static_cast<std::size_t>(i)];
}

}  // namespace varnholt
