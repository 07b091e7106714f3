#include "model/reanchoring.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/distance.h"

namespace varnholt {

namespace {

constexpr double HalfPixel = 0.5;

std::int32_t Saturated(double v) {
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(std::round(v), lo, hi));
}

double Distance(SubPixel a, SubPixel b) { return std::hypot(a.x - b.x, a.y - b.y); }
SubPixel Of(ScreenPoint p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

}  // namespace

Reanchoring FromMatch(ScreenPoint followed, const MapMatch& match) {
    if (!match.Found()) return {Of(followed), Of(followed), 1, std::numeric_limits<double>::infinity(), 0};
    return {Of(followed), match.to, match.scale, match.uncertainty, match.scaleUncertainty};
}

Reanchoring FromClick(ScreenPoint was, ScreenPoint now) { return {Of(was), Of(now), 1, HalfPixel, 0}; }

Reanchoring FromClicks(ScreenPoint wasA, ScreenPoint nowA, ScreenPoint wasB, ScreenPoint nowB) {
    Reanchoring r = FromClick(wasA, nowA);
    const double before = Distance(Of(wasA), Of(wasB)), after = Distance(Of(nowA), Of(nowB));
    if (!(before > 0) || !(after > 0)) return r;
    r.scale = after / before;
    // Each new click half a pixel off along the line between them.
    r.scaleUncertainty = 2 * HalfPixel / after;
    return r;
}

bool IsUsable(const Reanchoring& r) {
    for (double v : {r.from.x, r.from.y, r.to.x, r.to.y, r.scale, r.uncertainty, r.scaleUncertainty})
        if (!std::isfinite(v)) return false;
    return r.scale > 0 && r.uncertainty >= 0 && r.scaleUncertainty >= 0;
}

bool MoveStoredPoints(Measurement& m, const Reanchoring& r) {
    if (!IsUsable(r)) return false;
    const double s = r.scale;
    const bool pan = s == 1;
    const double dx = r.to.x - r.from.x, dy = r.to.y - r.from.y;
    const double wholeX = std::round(dx), wholeY = std::round(dy);
    auto move = [&](ScreenPoint p) -> ScreenPoint {
        if (pan) return {Saturated(p.x + wholeX), Saturated(p.y + wholeY)};
        return {Saturated(r.to.x + s * (p.x - r.from.x)), Saturated(r.to.y + s * (p.y - r.from.y))};
    };
    // Where the last point before the move now lies is what a length from it
    // to the next click depends on: the move's own error, a wrong zoom's
    // times its distance from the place followed, and the rounding.
    const double rounding = pan ? std::hypot(dx - wholeX, dy - wholeY) : std::sqrt(0.5);
    auto spanning = [&](ScreenPoint last) {
        return r.uncertainty + Distance(Of(last), r.from) * s * r.scaleUncertainty + rounding;
    };
    // A zoom scales the errors already counted, and a length between two
    // rounded points gains up to a pixel and a half; the clicks' own pixel
    // per length grows with the zoom too.
    const double perLength = pan ? 0 : std::sqrt(2.0) + std::max(s - 1, 0.0);

    if (m.RouteCount >= 1)
        m.RouteReanchorError = m.RouteReanchorError * s + spanning(At(m.RoutePoints, m.RouteCount - 1)) +
                               (m.RouteCount - 1) * perLength;
    if (m.ScaleCount == 1) m.ScaleReanchorError = m.ScaleReanchorError * s + spanning(At(m.ScalePoints, 0));

    for (ScreenPoint& p : m.ScalePoints) p = move(p);
    for (ScreenPoint& p : m.RoutePoints) p = move(p);
    if (m.ScaleCount >= 2 && !pan)
        m.ScaleReanchorError = m.ScaleReanchorError * s + perLength + ScaleLength(m) * r.scaleUncertainty;
    return true;
}

}  // namespace varnholt
