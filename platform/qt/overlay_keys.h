// Keys pressed while the overlay is the active window, reported to the core.
#pragma once

#include <QWidget>

#include "platform/events.h"

namespace varnholt::qt {

// Lets the overlay take the keyboard focus and forwards its key presses.
void ReportOverlayKeys(QWidget& overlay, Events& events);

}  // namespace varnholt::qt
