// Keys pressed on the panel outside the entry box, reported to the core by
// their Windows virtual-key codes before the focused control sees them.
#pragma once

#include <QWidget>

#include <initializer_list>

#include "platform/events.h"

namespace varnholt::qt {

// `controls`: every control of the panel that takes the focus, but the
// entry box, which keeps its own keys.
void ReportPanelKeys(QWidget& panel, std::initializer_list<QWidget*> controls, Events& events);

}  // namespace varnholt::qt
