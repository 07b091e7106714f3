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
    e.scale = (1 + m.ScaleReanchorError) / L;
    if (m.RouteCount >= 2 && routeLength > 0) e.route = (m.RouteCount - 1 + m.RouteReanchorError) / routeLength;
    return e;
}

double AbsoluteError(const RelativeError& e, double value) { return std::abs(value) * e.Total(); }

std::string PrecisionTooltip(const Measurement& m, bool metres) {
    if (m.ScaleCount < 2) return "";
    const char* unit = metres ? "m" : "km";
    // Whole pixels, so that a user can check the bar's ends to the pixel.
    std::string text =
        ReadoutText(m.Shown) + " " + unit + "\nスケール " + StandardText(std::round(ScaleLength(m))) + " px";
    // A bound of infinity says nothing; no error at all, nothing to say.
    const double err = m.ShownError;
    if (!(err > 0) || !std::isfinite(err) || m.Shown == 0) return text;
    text += " ・ 誤差 ±" + TwoDigits(err / std::abs(m.Shown) * 100) + "% （±" + TwoDigits(err) + " " + unit + "）";
    return text;
}

}  // namespace varnholt
