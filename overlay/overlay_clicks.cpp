#include "overlay/overlay_clicks.h"

#include "design.h"
#include "platform/events.h"

namespace varnholt {

namespace {

// The overlay's frame is fixed and one pixel wide on every side.
constexpr std::int32_t FramePixels = 1;

bool Inside(ScreenPoint p, const ScreenRect& r) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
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

void OverlayClicks::Pressed(const Core& core, std::int16_t Button, ScreenPoint at) {
    if (Button == LeftButton) pressed_ = ReachesOverlay(core, at);
}

bool OverlayClicks::Released(const Core& core, std::int16_t Button, ScreenPoint at) {
    if (Button != LeftButton) return false;
    const bool click = pressed_ && ReachesOverlay(core, at);
    pressed_ = false;
    return click;
}

bool OverlayClicks::PressedAgain(const Core& core, std::int16_t Button, ScreenPoint at) {
    if (Button != LeftButton) return false;
    pressed_ = false;
    return ReachesOverlay(core, at);
}

}  // namespace varnholt
