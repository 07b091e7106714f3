// The loupe: a small window of its own beside the pointer that shows the
// screen around it magnified. Optional: a desktop without one leaves
// Platform::loupe null and the program runs as designed.
#pragma once

#include "platform/screen_image.h"

namespace varnholt {

class Loupe {
public:
    virtual ~Loupe() = default;
    // Fills `image.pixels` with the screen's rectangle at `image.origin`,
    // `image.width` by `image.height`, as it looks beneath the overlay as far
    // as the desktop can tell; pixels off the screen are black.
    virtual void Capture(ScreenImage& image) = 0;
    // Shows the picture, pixel for pixel, in the loupe's window with its
    // top-left at `place`: no focus taken, no clicks taken, kept above the
    // overlay and no higher.
    virtual void Show(ScreenPoint place, const ScreenImage& picture) = 0;
    virtual void Hide() = 0;
};

}  // namespace varnholt
