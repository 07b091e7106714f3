// Mouse releases over the readout and its unit, reported to the core,
// which may answer with the copy menu.
#pragma once

#include <QWidget>

#include "platform/events.h"

namespace varnholt::qt {

void ReportReadoutMouse(QWidget& label2, QWidget& label3, Events& events);

}  // namespace varnholt::qt
