// The one read of the screen's pixels, for the loupe and for following
// the map after it moved.
#pragma once

#include "platform/screen_image.h"

namespace varnholt::qt {

// Fills `image.pixels` with the screen's rectangle at `image.origin`,
// `image.width` by `image.height`; pixels off the screen are black.
void CaptureScreen(ScreenImage& image);

}  // namespace varnholt::qt
