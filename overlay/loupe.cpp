#include "overlay/loupe.h"

#include "design.h"
#include "overlay/overlay_clicks.h"
#include "overlay/point_capture.h"

namespace varnholt {

namespace {

// The interface's colours are 0x00BBGGRR, a screen image's 0x00RRGGBB.
constexpr std::uint32_t Rgb(Color c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

// The overlay's own frame is black around its light cyan.
constexpr std::uint32_t FrameOuter = 0x000000;
constexpr std::uint32_t FrameInner = Rgb(OverlayBackColor);
constexpr std::uint32_t Crosshair = Rgb(MarkColor);

// The marked pixel's cell inside the magnified square, its first and one
// past its last picture pixel on either axis.
constexpr int CellStart = LoupeFrame + (LoupeSpan / 2) * LoupeZoom;
constexpr int CellEnd = CellStart + LoupeZoom;

// Whether two squares of the screen share a pixel.
bool Overlap(ScreenPoint a, int aSide, ScreenPoint b, int bSide) {
    return a.x < b.x + bSide && b.x < a.x + aSide && a.y < b.y + bSide && b.y < a.y + aSide;
}

void Hide(Core& core) {
    if (!core.state.LoupeShown) return;
    core.state.LoupeShown = false;
    core.ui.loupe->Hide();
}

}  // namespace

bool LoupeWanted(const Core& core, ScreenPoint at) {
    const Measurement& m = core.state;
    if (!m.PointerOverOverlay) return false;
    if (core.panel.window.State() == WindowState::Minimised) return false;
    if (m.ScaleCount >= 2 && !m.LoupeForRoute) return false;
    // Off the surface, or where the prompt would swallow the click.
    return ReachesOverlay(core, at);
}

ScreenPoint LoupePlace(const Core& core, ScreenPoint at) {
    const int screenWidth = design::PixelsOf(core.ui.desktop.ScreenWidth());
    const int screenHeight = design::PixelsOf(core.ui.desktop.ScreenHeight());
    auto side = [](std::int32_t p, int screen) {
        const std::int64_t after = std::int64_t{p} + LoupeGap;
        if (after + LoupeSide <= screen) return static_cast<std::int32_t>(after);
        return static_cast<std::int32_t>(std::int64_t{p} - LoupeGap - LoupeSide);
    };
    return {side(at.x, screenWidth), side(at.y, screenHeight)};
}

void ComposeLoupe(const ScreenImage& capture, ScreenImage& picture) {
    picture.origin = {};
    picture.width = picture.height = LoupeSide;
    picture.pixels.assign(static_cast<std::size_t>(LoupeSide) * LoupeSide, FrameInner);
    auto at = [&](int x, int y) -> std::uint32_t& {
        return picture.pixels[static_cast<std::size_t>(y) * LoupeSide + static_cast<std::size_t>(x)];
    };
    for (int y = 0; y < LoupeSpan * LoupeZoom; ++y) {
        const std::uint32_t* row = capture.pixels.data() + static_cast<std::size_t>(y / LoupeZoom) * LoupeSpan;
        for (int x = 0; x < LoupeSpan * LoupeZoom; ++x) at(LoupeFrame + x, LoupeFrame + y) = row[x / LoupeZoom];
    }
    // A square just outside the marked cell, and arms from it to the frame
    // through the cell's middle: the cell itself stays as the screen shows it.
    const int lo = CellStart - 1, hi = CellEnd, mid = CellStart + LoupeZoom / 2;
    for (int i = lo; i <= hi; ++i) at(i, lo) = at(i, hi) = at(lo, i) = at(hi, i) = Crosshair;
    for (int i = LoupeFrame; i < lo; ++i) at(mid, i) = at(i, mid) = Crosshair;
    for (int i = hi + 1; i < LoupeSide - LoupeFrame; ++i) at(mid, i) = at(i, mid) = Crosshair;
    for (int i = 0; i < LoupeSide; ++i)
        at(i, 0) = at(i, LoupeSide - 1) = at(0, i) = at(LoupeSide - 1, i) = FrameOuter;
}

void RefreshLoupe(Core& core) {
    Measurement& m = core.state;
    if (core.ui.loupe == nullptr) return;
    if (!m.PointerOverOverlay && !m.LoupeShown) return;
    // A new measurement starts with the loupe off for its route.
    if (m.ScaleCount < 2) m.LoupeForRoute = false;
    const ScreenPoint at = ClickPixel(core);
    if (!LoupeWanted(core, at)) {
        Hide(core);
        return;
    }
    ScreenImage capture;
    capture.origin = {at.x - LoupeSpan / 2, at.y - LoupeSpan / 2};
    capture.width = capture.height = LoupeSpan;
    // A pointer that jumped onto the loupe's window would read the loupe
    // itself: it goes, and shows again from the next move, over the map.
    if (m.LoupeShown && Overlap(capture.origin, LoupeSpan, m.LoupePlace, LoupeSide)) {
        Hide(core);
        return;
    }
    capture.pixels.assign(static_cast<std::size_t>(LoupeSpan) * LoupeSpan, 0);
    core.ui.loupe->Capture(capture);
    ScreenImage picture;
    ComposeLoupe(capture, picture);
    m.LoupePlace = LoupePlace(core, at);
    core.ui.loupe->Show(m.LoupePlace, picture);
    m.LoupeShown = true;
}

void LoupePointerMoved(Core& core) {
    core.state.PointerOverOverlay = true;
    RefreshLoupe(core);
}

void LoupePointerLeft(Core& core) {
    core.state.PointerOverOverlay = false;
    RefreshLoupe(core);
}

void LoupeKeyPressed(Core& core, std::int16_t before, std::int16_t& KeyCode, std::int16_t Shift, bool Repeat) {
    if (KeyCode == 0 && before >= KeyLeft && before <= KeyDown) core.state.PointerOverOverlay = true;
    if (KeyCode == LoupeKey && Shift == 0) {
        KeyCode = 0;
        // Route points only: during the scale the loupe is always on.
        if (!Repeat && core.state.ScaleCount >= 2) core.state.LoupeForRoute = !core.state.LoupeForRoute;
    }
    RefreshLoupe(core);
}

}  // namespace varnholt
