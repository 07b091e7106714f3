// What a desktop tells of a top-level window, as it is at the moment: a
// backend reports these whenever one may have changed, repeats and all, and
// the core decides what they mean.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace varnholt {

struct WindowFacts {
    // Shown by the program, whether or not it has reached the screen yet.
    bool shown = false;
    // The client area, in device pixels. While minimised it means nothing:
    // Windows says 0 x 0 then, Qt the size from before.
    std::int32_t width = 0, height = 0;
    WindowState state = WindowState::Normal;
    friend bool operator==(const WindowFacts&, const WindowFacts&) = default;
};

}  // namespace varnholt
