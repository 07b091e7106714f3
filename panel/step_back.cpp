#include "panel/step_back.h"

#include "model/distance.h"
#include "model/prompts.h"
#include "model/readout_caption.h"
#include "model/scale_entry.h"
#include "overlay/marks.h"

namespace varnholt {

namespace {

// Each removal lowers the count first; the erase then reads the removed
// entry, still stored at the index equal to the new count.
void RemoveRoutePoint(Core& core) {
    Measurement& m = core.state;
    const std::int32_t n = --m.RouteCount;
    // What a move of the map added to the route's error leaves with it.
    if (n == 0) m.RouteReanchorError = 0;
    if (n >= 1) EraseSegment(core, At(m.RoutePoints, n - 1), At(m.RoutePoints, n));
    EraseMarker(core, At(m.RoutePoints, n));
}

void RemoveScalePoint(Core& core) {
    Measurement& m = core.state;
    const std::int32_t n = --m.ScaleCount;
    if (n == 0) m.ScaleReanchorError = 0;
    EraseMarker(core, At(m.ScalePoints, n));
    AskFor(core, Ask::ScaleEnds);
}

void StepBackTimes(Core& core, std::int32_t n) {
    for (std::int32_t i = 0; i < n; ++i) StepBack(core);
}

}  // namespace

void StepBack(Core& core) {
    const Measurement& m = core.state;
    if (m.RouteCount >= 1)
        RemoveRoutePoint(core);
    else if (m.ScaleCount > 0)
        RemoveScalePoint(core);
}

void Back(Core& core) {
    Measurement& m = core.state;
    PanelRoles& p = core.panel;
    if (m.RouteCount == 0) {
        if (m.ScaleCount == 0) return;
        RemoveScalePoint(core);
        RedrawAllMarks(core);
        ShowPrecision(core);
    } else if (m.RouteCount == 1) {
        RemoveRoutePoint(core);
        RedrawAllMarks(core);
        ShowPrecision(core);
    } else {
        if (!IsScaleEntered(p.scaleEntry.Text())) {
            RefuseForScale(core);
            return;
        }
        RemoveRoutePoint(core);
        RedrawAllMarks(core);
        ShowDistance(core);
        if (m.RouteCount < 2) p.accumulate.SetEnabled(false);
    }
}

void Clear(Core& core) {
    StepBackTimes(core, core.state.RouteCount);
    ShowDistance(core);
    core.panel.accumulate.SetEnabled(false);
}

void Accumulate(Core& core) {
    // A route whose distance cannot be banked stays, with the box asking
    // for a usable scale value.
    if (!BankRoute(core)) {
        RefuseForScale(core);
        return;
    }
    StepBackTimes(core, core.state.RouteCount);
    // The readout keeps its text, and its error: the route's went to the bank.
    ShowPrecision(core);
    core.panel.bankedMark.SetVisible(true);
    core.panel.accumulate.SetEnabled(false);
}

void Reset(Core& core) {
    Measurement& m = core.state;
    PanelRoles& p = core.panel;
    StepBackTimes(core, m.ScaleCount + m.RouteCount);
    m.Accumulated = 0;
    m.AccumulatedError = 0;
    p.accumulate.SetEnabled(false);
    SetReadout(p.readout, "0");
    m.Shown = 0;
    m.ShownError = 0;
    ShowPrecision(core);
    p.bankedMark.SetVisible(false);
    p.scaleEntry.SetText("");
    p.scaleEntry.SetFocus();
}

}  // namespace varnholt
