/*
 * Turns the measured lengths and the typed scale into a distance, shows it, or adds it to the
 * banked total. Showing and banking share one calculation, which works in the chosen unit, while
 * the banked total and its error stay in metres and are converted at the edges.
 */
#include "model/distance.h"

#include <cmath>

#include "design.h"
#include "model/number_text.h"
#include "model/readout_caption.h"
#include "model/precision.h"

namespace varnholt {

namespace {

bool Metres(const Core& core) { return core.panel.unitChoice.ListIndex() == 0; }

std::optional<double> DistanceOf(const Lengths& lengths, std::string_view scaleText) {
    const auto scale = ParseScale(scaleText);
    if (!scale) return std::nullopt;
    // With a scale text of 2, a route of 300 and a scale line of 100, this gives 6. A scale line
    // of length 0 gives infinity or NaN, which the next check turns into no result.
    const double d = *scale * lengths.route / lengths.scale;
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

void ShowTooltips(Core& core, double scaleLength) {
    const std::string tip = PrecisionTooltip(core.state, scaleLength, Metres(core));
    core.panel.readout.SetToolTip(tip);
    core.panel.unit.SetToolTip(tip);
}

}  // namespace

std::optional<double> RouteDistance(const Measurement& m, std::string_view scaleText) {
    return DistanceOf(LengthsOf(m), scaleText);
}

void ShowDistance(Core& core) {
    Measurement& m = core.state;
    PanelRoles& p = core.panel;
    const Lengths lengths = LengthsOf(m);
    double d = 0.0;
    bool usable = true;
    // Without a route the scale text is not read, so an empty entry raises no prompt.
    if (m.RouteCount > 0) {
        const auto r = DistanceOf(lengths, p.scaleEntry.Text());
        usable = r.has_value();
        if (usable) d = *r;
    }
    const bool metres = Metres(core);
    const double t = metres ? m.Accumulated : m.Accumulated / 1000;
    const double tError = metres ? m.AccumulatedError : m.AccumulatedError / 1000;
    double shown = t + d;
    // Two finite terms can still overflow when added; the banked total is then shown alone.
    if (!std::isfinite(shown)) {
        shown = t;
        usable = false;
    }
    SetReadout(p.readout, ReadoutText(shown));
    m.Shown = shown;
    // A route the readout leaves out adds nothing to its error.
    m.ShownError = tError + (usable ? AbsoluteError(RelativeErrorOf(m, lengths), d) : 0.0);
    if (!usable) p.prompt.SetCaption(EntryPrompt);
    ShowTooltips(core, lengths.scale);
}

void ShowPrecision(Core& core) { ShowTooltips(core, ScaleLength(core.state)); }

bool BankRoute(Core& core) {
    Measurement& m = core.state;
    const Lengths lengths = LengthsOf(m);
    const auto d = DistanceOf(lengths, core.panel.scaleEntry.Text());
    if (!d) return false;
    // The route's error is its own scale's and legs', fixed as it is banked:
    // the points it came from are gone afterwards.
    const double error = AbsoluteError(RelativeErrorOf(m, lengths), *d);
    // Metres in one chosen unit, despite the name: 6 km banks as 6000.
    const double perMetre = Metres(core) ? 1 : 1000;
    const double total = m.Accumulated + *d * perMetre;
    if (!std::isfinite(total)) return false;
    // Written only after both checks, so a refusal leaves total and error untouched. The route
    // itself is not cleared here.
    m.Accumulated = total;
    m.AccumulatedError += error * perMetre;
    return true;
}

}  // namespace varnholt
