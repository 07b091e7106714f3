#include "model/precision.h"

#include <cmath>

#include "model/distance.h"
#include "model/number_text.h"

namespace varnholt {

namespace {

std::string TwoDigits(double v) { return SignificantText(v, 2); }

}  // namespace

RelativeError RelativeErrorOf(const Measurement& m, double routeLength) {
    RelativeError e;
    const double L = ScaleLength(m);
    if (m.ScaleCount < 2 || L <= 0) return e;
    e.scale = 1 / L;
    if (m.RouteCount >= 2 && routeLength > 0) e.route = (m.RouteCount - 1) / routeLength;
    return e;
}

double AbsoluteError(const RelativeError& e, double shown) { return std::abs(shown) * e.Total(); }

std::string PrecisionTooltip(const Measurement& m, double routeLength, double shown, bool metres) {
    if (m.ScaleCount < 2) return "";
    const char* unit = metres ? "m" : "km";
    std::string text = ReadoutText(shown) + " " + unit + "\nスケール " + TwoDigits(ScaleLength(m)) + " px";
    // A route of no length has no relative error to speak of.
    if (m.RouteCount < 2 || routeLength <= 0) return text;
    const RelativeError e = RelativeErrorOf(m, routeLength);
    text += " ・ 誤差 ±" + TwoDigits(e.Total() * 100) + "% （±" + TwoDigits(AbsoluteError(e, shown)) + " " +
            unit + "）";
    return text;
}

}  // namespace varnholt
