// The one read of the screen's pixels, for the loupe and for following the
// map after it moved.
#pragma once

#include <cstdint>

#include "platform/screen_image.h"
#include "platform/win32/win.h"

namespace varnholt::win32 {

// A 32-bit DIB's header, rows top down: pixels 0x00RRGGBB, as ScreenImage's.
BITMAPINFO TopDown32(int width, int height);

// A top-down 32-bit section the screen is read into, kept between reads of
// the same size: the loupe reads at every move of the pointer.
class ScreenCapture {
public:
    ScreenCapture() = default;
    ~ScreenCapture();
    ScreenCapture(const ScreenCapture&) = delete;
    ScreenCapture& operator=(const ScreenCapture&) = delete;

    // Fills `image.pixels` with the screen's rectangle at `image.origin`,
    // `image.width` by `image.height`; pixels off the screen are black.
    void Read(ScreenImage& image);

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ initial_ = nullptr;
    std::uint32_t* bits_ = nullptr;
    int width_ = 0, height_ = 0;
};

}  // namespace varnholt::win32
