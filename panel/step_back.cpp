#include "panel/step_back.h"

#include "model/distance.h"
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
    core.ui.panel.Label5.SetCaption(ScalePrompt);
    core.ui.overlay.OverlayLabel1.SetCaption(ScalePrompt);
    core.ui.overlay.OverlayLabel1.SetVisible(true);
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
    Panel& p = core.ui.panel;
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
        if (!IsScaleEntered(p.Text1.Text())) {
            RefuseForScale(core);
            return;
        }
        RemoveRoutePoint(core);
        RedrawAllMarks(core);
        ShowDistance(core);
        if (m.RouteCount < 2) p.Command4.SetEnabled(false);
    }
}

void Clear(Core& core) {
    StepBackTimes(core, core.state.RouteCount);
    ShowDistance(core);
    core.ui.panel.Command4.SetEnabled(false);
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
    core.ui.panel.Label6.SetVisible(true);
    core.ui.panel.Command4.SetEnabled(false);
}

void Reset(Core& core) {
    Measurement& m = core.state;
    Panel& p = core.ui.panel;
    StepBackTimes(core, m.ScaleCount + m.RouteCount);
    m.Accumulated = 0;
    m.AccumulatedError = 0;
    p.Command4.SetEnabled(false);
    SetReadout(p, "0");
    m.Shown = 0;
    m.ShownError = 0;
    ShowPrecision(core);
    p.Label6.SetVisible(false);
    p.Text1.SetText("");
    p.Text1.SetFocus();
}

}  // namespace varnholt
