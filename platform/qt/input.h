// The desktop's mouse codes as the core's handlers take them.
#pragma once

#include <QPointF>

#include <cstdint>

#include "platform/types.h"

namespace varnholt::qt {

std::int16_t ButtonBits(Qt::MouseButtons buttons);

// A global point of an event, in the screen pixels the cursor service uses.
ScreenPoint ScreenPointOf(QPointF global);

}  // namespace varnholt::qt
