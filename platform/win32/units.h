// Where the core's design units become this desktop's device pixels: every
// twip, every pixel of the overlay's design and every point of a font
// passes here, so that a per-monitor DPI changes this file alone. Today a
// device pixel is a pixel of the layout's 96 dpi.
#pragma once

#include <cmath>

#include "design.h"

namespace varnholt::win32 {

// The resolution the layout is drawn for.
inline constexpr float LayoutDpi = 1440.0f / TwipsPerPixel;

// What a design value counts: twips on the panel, pixels on the overlay.
enum class Units { Twips, Pixels };

inline int DeviceOf(float value, Units units = Units::Twips) {
    return units == Units::Twips ? design::PixelsOf(value) : static_cast<int>(std::lround(value));
}
inline float DesignOf(int device, Units units = Units::Twips) {
    return units == Units::Twips ? design::TwipsOf(device) : static_cast<float>(device);
}
inline int FontPixels(float points) { return static_cast<int>(std::lround(points * LayoutDpi / 72.0f)); }

}  // namespace varnholt::win32
