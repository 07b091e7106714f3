/*
 * Turns key presses on the overlay into pointer moves and clicks. Both start from the desktop's
 * pointer position, read afresh for each key, so no position is kept here. A key acted on leaves
 * with code 0; the others return early with theirs intact.
 */
#include "overlay/keyboard_placement.h"

#include <algorithm>

#include "overlay/overlay_clicks.h"
#include "overlay/point_capture.h"

namespace varnholt {

namespace {

void MovePointer(Core& core, std::int32_t dx, std::int32_t dy) {
    const ScreenRect area = OverlayClientArea(core.overlay.window);
    ScreenPoint p;
    core.ui.desktop.GetCursorPos(p);
    // 64 bits: a pointer near the edge of the coordinate range must not wrap.
    auto clamp = [](std::int64_t v, std::int32_t lo, std::int32_t hi) {
        // The right and bottom edges are exclusive: an area from 10 to 200 lets the pointer reach
        // 199. The inner max keeps the upper bound from falling below lo in an empty area, which
        // std::clamp requires.
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, lo, std::max(lo, hi - 1)));
    };
    p.x = clamp(std::int64_t{p.x} + dx, area.left, area.right);
    p.y = clamp(std::int64_t{p.y} + dy, area.top, area.bottom);
    core.ui.desktop.SetCursorPos(p);
}

}  // namespace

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
        // Breaks rather than returns, so a repeat still has its code cleared below.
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
