#include "model/measurement.h"

namespace varnholt {

void Append(std::vector<ScreenPoint>& points, std::int32_t& count, ScreenPoint point) {
    points.resize(static_cast<std::size_t>(count) + 1);
    points[static_cast<std::size_t>(count)] = point;
    ++count;
}

}  // namespace varnholt
