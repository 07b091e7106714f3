#include "overlay/point_capture.h"

#include "design.h"
#include "model/distance.h"
#include "model/prompts.h"
#include "model/scale_entry.h"
#include "overlay/marks.h"

namespace varnholt {

namespace {

void ScaleClick(Core& core) {
    Measurement& m = core.state;
    EntryBox& entry = core.panel.scaleEntry;
    if (m.ScaleCount == 0) {
        Append(m.ScalePoints, m.ScaleCount, m.CursorPos);
        DrawMarker(core, m.CursorPos, MarkColor);
        return;
    }
    // A second end on the first end's pixel would give a scale of length 0.
    if (m.CursorPos == m.ScalePoints[0]) return;
    Append(m.ScalePoints, m.ScaleCount, m.CursorPos);
    if (IsScaleEntered(entry.Text())) {
        AskFor(core, Ask::RoutePoints);
    } else {
        AskFor(core, Ask::ScaleValue);
        entry.SetFocus();
    }
    DrawMarker(core, m.CursorPos, MarkColor);
    // The scale exists now: the readout's tooltip tells its length.
    ShowPrecision(core);
}

void RouteClick(Core& core) {
    Measurement& m = core.state;
    if (!IsScaleEntered(core.panel.scaleEntry.Text())) {
        if (m.RouteCount == 0) core.overlay.prompt.SetCaption(EntryPrompt);
        RefuseForScale(core);
        return;
    }
    // Appended at RouteCount, counted after the segment to it is drawn.
    std::int32_t n = m.RouteCount;
    Append(m.RoutePoints, n, m.CursorPos);
    if (m.RouteCount >= 1)
        DrawSegment(core, At(m.RoutePoints, m.RouteCount - 1), At(m.RoutePoints, m.RouteCount), MarkColor);
    m.RouteCount = n;
    ShowDistance(core);
    if (m.RouteCount > 1) core.panel.accumulate.SetEnabled(true);
    DrawMarker(core, m.CursorPos, MarkColor);
}

}  // namespace

ScreenPoint ClickPixel(Core& core) {
    ScreenPoint p;
    core.ui.desktop.GetCursorPos(p);
    return p;
}

void OverlayClicked(Core& core) {
    core.state.CursorPos = ClickPixel(core);
    if (core.state.ScaleCount < 2)
        ScaleClick(core);
    else
        RouteClick(core);
}

void OverlayDoubleClicked(Core& core) { core.panel.window.SetFocus(); }

}  // namespace varnholt
