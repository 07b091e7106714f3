// What letting the map move beneath the overlay needs of a desktop beyond
// the designed calls: a read of the screen, and a key the program holds
// for itself while the map program has the input. A desktop without them
// still lets the map move; the user then places the moved points by hand
// and returns by the panel.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/screen_image.h"

namespace varnholt {

class ScreenReader {
public:
    virtual ~ScreenReader() = default;
    // The whole screen as it is shown now, overlay included; false where
    // the desktop lets this program read none of it.
    virtual bool ReadScreen(ScreenImage& image) = 0;
};

class Hotkey {
public:
    virtual ~Hotkey() = default;
    // Takes this key (a Windows virtual-key code, no modifiers) from every
    // other program until Release: `pressed` runs at each press. False
    // where another program holds it already.
    virtual bool Grab(std::int16_t keyCode, std::function<void()> pressed) = 0;
    virtual void Release() = 0;
};

}  // namespace varnholt
