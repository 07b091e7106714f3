// Where the layout's pixels become this desktop's device pixels: every
// twip, every pixel of the overlay's design and every point of a font
// passes here, so that a per-monitor DPI changes this file alone. Today a
// device pixel is a pixel of the layout: the program declares no DPI
// awareness, so Windows scales its windows as a whole.
#pragma once

#include "design.h"

namespace varnholt::win32 {

using design::Units;

inline int DeviceOf(float value, Units units = Units::Twips) { return design::LayoutPixels(value, units); }
inline float DesignOf(int device, Units units = Units::Twips) { return design::DesignValue(device, units); }
inline int DeviceFontPixels(float points) { return design::FontPixels(points); }

}  // namespace varnholt::win32
