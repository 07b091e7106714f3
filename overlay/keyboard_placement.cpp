#include "overlay/keyboard_placement.h"

#include <algorithm>

#include "design.h"
#include "overlay/point_capture.h"

namespace varnholt {

namespace {

// The overlay's frame is fixed and one pixel wide on every side.
constexpr std::int32_t FramePixels = 1;

bool Inside(ScreenPoint p, const ScreenRect& r) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

void MovePointer(Core& core, std::int32_t dx, std::int32_t dy) {
    const ScreenRect area = OverlayClientArea(core.overlay.window);
    ScreenPoint p;
    core.ui.desktop.GetCursorPos(p);
    // 64 bits: a pointer near the edge of the coordinate range must not wrap.
    auto clamp = [](std::int64_t v, std::int32_t lo, std::int32_t hi) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, lo, std::max(lo, hi - 1)));
    };
    p.x = clamp(std::int64_t{p.x} + dx, area.left, area.right);
    p.y = clamp(std::int64_t{p.y} + dy, area.top, area.bottom);
    core.ui.desktop.SetCursorPos(p);
}

}  // namespace

ScreenRect OverlayClientArea(const Window& overlay) {
    const std::int32_t left = design::PixelsOf(overlay.Left());
    const std::int32_t top = design::PixelsOf(overlay.Top());
    return {left + FramePixels, top + FramePixels, left + design::PixelsOf(overlay.Width()) - FramePixels,
            top + design::PixelsOf(overlay.Height()) - FramePixels};
}

bool ReachesOverlay(const Core& core, ScreenPoint p) {
    const OverlayRoles& o = core.overlay;
    const ScreenRect area = OverlayClientArea(o.window);
    if (!Inside(p, area)) return false;
    // The prompt's box in client pixels: its left and width as start-up
    // set them, its top and height as designed (nothing moves them).
    const Label& prompt = o.prompt;
    if (!prompt.Visible()) return true;
    const float x = static_cast<float>(p.x - area.left), y = static_cast<float>(p.y - area.top);
    const design::Box& box = design::OverlayLabel1.box;
    const bool inBox = x >= prompt.Left() && x < prompt.Left() + prompt.Width() &&
                       y >= static_cast<float>(box.top) && y < static_cast<float>(box.top + box.height);
    return !inBox;
}

void OverlayKeyPressed(Core& core, std::int16_t& KeyCode, std::int16_t Shift, bool Repeat) {
    if ((Shift & (CtrlMask | AltMask)) != 0) return;
    const std::int32_t step = (Shift & ShiftMask) != 0 ? 10 : 1;
    switch (KeyCode) {
    case KeyLeft: MovePointer(core, -step, 0); break;
    case KeyRight: MovePointer(core, step, 0); break;
    case KeyUp: MovePointer(core, 0, -step); break;
    case KeyDown: MovePointer(core, 0, step); break;
    case KeySpace:
    case KeyReturn: {
        if (Repeat) break;
        ScreenPoint p;
        core.ui.desktop.GetCursorPos(p);
        if (ReachesOverlay(core, p)) OverlayClicked(core);
        break;
    }
    default: return;
    }
    KeyCode = 0;
}

}  // namespace varnholt
