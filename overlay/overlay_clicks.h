// What the overlay's mouse means: where a click reaches its handler, for the
// mouse and the keyboard alike, and which presses and releases make a click
// or a double click.
#pragma once

#include <cstdint>

#include "core.h"

namespace varnholt {

// The overlay's client area in screen pixels, right and bottom excluded:
// one pixel inside its fixed frame.
struct ScreenRect {
    std::int32_t left, top, right, bottom;
};
ScreenRect OverlayClientArea(const Window& overlay);

// Whether a click at this screen pixel reaches the overlay's click handler:
// inside the client area, and not inside the visible prompt's box, whose
// clicks are the prompt's own (it has no click behaviour).
bool ReachesOverlay(const Core& core, ScreenPoint p);

// The primary button pressed where a click reaches the overlay and released
// where one does is a click, wherever the pointer went in between. The
// second press of a double click stands in place of the second click: a
// double click after its first click, and its release is no click.
class OverlayClicks {
public:
    void Pressed(const Core& core, std::int16_t Button, ScreenPoint at);
    // True for a click.
    bool Released(const Core& core, std::int16_t Button, ScreenPoint at);
    // True for a double click.
    bool PressedAgain(const Core& core, std::int16_t Button, ScreenPoint at);

private:
    bool pressed_ = false;
};

}  // namespace varnholt
