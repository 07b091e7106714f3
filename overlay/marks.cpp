/*
 * Draws and erases marks from the stored scale and route points, keeping no record of what is on
 * the surface. An erase works out the positions anew, so it must run while the points and the
 * overlay's position are still those the mark was drawn with.
 */
#include "overlay/marks.h"

namespace varnholt {

namespace {

constexpr float MarkerRadius = 2.0f;

// All markers, then all segments, in one color; the fill color is the caller's.
void DrawAll(Core& core, Color c) {
    const Measurement& m = core.state;
    for (std::int32_t i = 0; i < m.ScaleCount; ++i) DrawMarker(core, At(m.ScalePoints, i), c);
    if (m.RouteCount > 0) {
        for (std::int32_t i = 0; i < m.RouteCount; ++i) DrawMarker(core, At(m.RoutePoints, i), c);
        // One point gives no segment, three give two.
        for (std::int32_t i = 0; i + 1 < m.RouteCount; ++i)
            DrawSegment(core, At(m.RoutePoints, i), At(m.RoutePoints, i + 1), c);
    }
}

}  // namespace

// With Left 1400 and Top 700, the point (150, 90) gives x = 150 - 100 = 50 and y = 90 - 50 + 8 =
// 48.
OverlayPoint MapToOverlay(const Window& overlay, ScreenPoint p) {
    const double L = overlay.Left();
    const double T = overlay.Top();
    const double x = static_cast<double>(p.x) - L / 14;
    const double y = (static_cast<double>(p.y) - T / 14) + 8;
    return {static_cast<float>(x), static_cast<float>(y)};
}

void DrawMarker(Core& core, ScreenPoint p, Color c) {
    OverlayRoles& o = core.overlay;
    o.surface.Circle(MapToOverlay(o.window, p), MarkerRadius, c);
}

void EraseMarker(Core& core, ScreenPoint p) {
    Surface& s = core.overlay.surface;
    s.SetFillColor(OverlayBackColor);
    DrawMarker(core, p, OverlayBackColor);
    // DrawMarker takes the fill color as it finds it, so the mark color must be back before the
    // next marker is drawn.
    s.SetFillColor(MarkColor);
}

void DrawSegment(Core& core, ScreenPoint a, ScreenPoint b, Color c) {
    OverlayRoles& o = core.overlay;
    o.surface.Line(MapToOverlay(o.window, a), MapToOverlay(o.window, b), c);
}

void EraseSegment(Core& core, ScreenPoint a, ScreenPoint b) {
    DrawSegment(core, a, b, OverlayBackColor);
}

void EraseAllMarks(Core& core) {
    Surface& s = core.overlay.surface;
    s.SetFillColor(OverlayBackColor);
    DrawAll(core, OverlayBackColor);
    s.SetFillColor(MarkColor);
}

// Sets no fill color itself: it counts on MarkColor being the current one.
void RedrawAllMarks(Core& core) { DrawAll(core, MarkColor); }

}  // namespace varnholt
