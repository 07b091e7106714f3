// What every handler of the core reaches: the measurement and the desktop.
#pragma once

#include "model/measurement.h"
#include "platform/platform.h"

namespace varnholt {

struct Core {
    Measurement& state;
    Platform& ui;
};

}  // namespace varnholt
