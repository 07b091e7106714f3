#include "model/distance.h"

#include <cmath>

#include "model/number_text.h"
#include "model/readout_caption.h"
#include "model/precision.h"

namespace varnholt {

namespace {

double Hypot(ScreenPoint a, ScreenPoint b) {
    // Differences in 64 bits: two int32 coordinates may lie 2^32 apart.
    const auto dx = static_cast<double>(static_cast<std::int64_t>(a.x) - b.x);
    const auto dy = static_cast<double>(static_cast<std::int64_t>(a.y) - b.y);
    return std::sqrt(dx * dx + dy * dy);
}

bool Metres(const Core& core) { return core.ui.panel.Combo1.ListIndex() == 0; }

std::optional<double> DistanceOf(const Measurement& m, double routeLength, std::string_view scaleText) {
    const auto scale = ParseScale(scaleText);
    if (!scale) return std::nullopt;
    const double d = *scale * routeLength / ScaleLength(m);
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

void ShowTooltips(Core& core, double routeLength) {
    const std::string tip = PrecisionTooltip(core.state, routeLength, core.state.Shown, Metres(core));
    core.ui.panel.Label2.SetToolTip(tip);
    core.ui.panel.Label3.SetToolTip(tip);
}

}  // namespace

double RouteLength(const Measurement& m) {
    double sum = 0.0;
    for (std::int32_t i = 1; i < m.RouteCount; ++i)
        sum += Hypot(At(m.RoutePoints, i), At(m.RoutePoints, i - 1));
    return sum;
}

double ScaleLength(const Measurement& m) {
    if (m.ScaleCount < 2) return 0.0;
    return Hypot(m.ScalePoints[0], m.ScalePoints[1]);
}

std::optional<double> RouteDistance(const Measurement& m, std::string_view scaleText) {
    return DistanceOf(m, RouteLength(m), scaleText);
}

void ShowDistance(Core& core) {
    Measurement& m = core.state;
    Panel& p = core.ui.panel;
    // Summed once for the readout and its tooltips.
    const double route = RouteLength(m);
    double d = 0.0;
    bool usable = true;
    if (m.RouteCount > 0) {
        const auto r = DistanceOf(m, route, p.Text1.Text());
        usable = r.has_value();
        if (usable) d = *r;
    }
    const double t = Metres(core) ? m.Accumulated : m.Accumulated / 1000;
    double shown = t + d;
    if (!std::isfinite(shown)) {
        shown = t;
        usable = false;
    }
    SetReadout(p, ReadoutText(shown));
    m.Shown = shown;
    if (!usable) p.Label5.SetCaption(EntryPrompt);
    ShowTooltips(core, route);
}

void ShowPrecision(Core& core) { ShowTooltips(core, RouteLength(core.state)); }

bool BankRoute(Core& core) {
    Measurement& m = core.state;
    const auto d = RouteDistance(m, core.ui.panel.Text1.Text());
    if (!d) return false;
    const double total = Metres(core) ? m.Accumulated + *d : *d * 1000 + m.Accumulated;
    if (!std::isfinite(total)) return false;
    m.Accumulated = total;
    return true;
}

}  // namespace varnholt
