// Where the layout's pixels become this desktop's device pixels: every
// twip, every pixel of the overlay's design and every point of a font
// passes here, so that a per-monitor DPI changes this file alone. Today a
// device pixel is a pixel of the layout.
#pragma once

#include <QRect>

#include "design.h"

namespace varnholt::qt {

using design::Units;

inline int DeviceOf(float value, Units units = Units::Twips) { return design::LayoutPixels(value, units); }
inline float DesignOf(int device, Units units = Units::Twips) { return design::DesignValue(device, units); }
inline int DeviceFontPixels(float points) { return design::FontPixels(points); }

inline QRect DeviceRect(const design::Box& b, Units units) {
    const auto at = [units](int v) { return DeviceOf(static_cast<float>(v), units); };
    return {at(b.left), at(b.top), at(b.width), at(b.height)};
}

}  // namespace varnholt::qt
