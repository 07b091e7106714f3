// Units, colors and fonts at the edge between the core and Qt.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>

#include "design.h"
#include "platform/types.h"

namespace varnholt::qt {

// Geometry crosses the interface in twips; Qt works in logical pixels.
// Twips become whole pixels by rounding to the nearest.
int ToPixels(float twips);
float ToTwips(int pixels);
QRect TwipsRect(int left, int top, int width, int height);
QRect TwipsRect(const design::Box& box);

// A 0x00BBGGRR color.
QColor ToQColor(Color color);

// The Japanese Gothic the design asks for, with the Gothics a Linux desktop
// has in its place. Pixel sizes keep the type in step with the 96-dpi layout.
QFont JapaneseFont(int pixelSize, bool bold = false);
QFont DesignFont(design::Font font);

}  // namespace varnholt::qt
