/*
 * Pixel lengths of the scale bar and the route, read only from entries below the counts, because
 * removed points linger in storage beyond them.
 */
#include "model/measurement.h"

#include <cmath>

namespace varnholt {

namespace {

double Hypot(ScreenPoint a, ScreenPoint b) {
    // Differences in 64 bits: two int32 coordinates may lie 2^32 apart.
    const auto dx = static_cast<double>(static_cast<std::int64_t>(a.x) - b.x);
    const auto dy = static_cast<double>(static_cast<std::int64_t>(a.y) - b.y);
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

double RouteLength(const Measurement& m) {
    double sum = 0.0;
    // Starts at the second point, so a route of none or one has length 0.
    for (std::int32_t i = 1; i < m.RouteCount; ++i)
        sum += Hypot(At(m.RoutePoints, i), At(m.RoutePoints, i - 1));
    return sum;
}

double ScaleLength(const Measurement& m) {
    if (m.ScaleCount < 2) return 0.0;
    return Hypot(m.ScalePoints[0], m.ScalePoints[1]);
}

void Append(std::vector<ScreenPoint>& points, std::int32_t& count, ScreenPoint point) {
    // Also drops removed entries past the new one: with count 2 and 5 stored, 3 remain.
    points.resize(static_cast<std::size_t>(count) + 1);
    points[static_cast<std::size_t>(count)] = point;
    ++count;
}

}  // namespace varnholt
