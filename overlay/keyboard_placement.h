// Placing points from the keyboard while the overlay is active: the arrow
// keys move the pointer, Space and Return click where it is.
#pragma once

#include <cstdint>

#include "core.h"
#include "platform/events.h"

namespace varnholt {

// An arrow moves the pointer one screen pixel, ten with Shift, never out of
// the overlay's client area, and keeps moving it while held; Space or Return
// takes a point at the pointer exactly as a click there would, and none where
// a click would reach no handler (outside the client area, inside the visible
// prompt's box). A held Space or Return is one press: its auto-repeats take
// no point. The code becomes 0 for a key taken, repeats included; keys with
// Ctrl or Alt are left alone.
void OverlayKeyPressed(Core& core, std::int16_t& KeyCode, std::int16_t Shift, bool Repeat);

}  // namespace varnholt
