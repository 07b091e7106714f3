// Keys pressed while the overlay is the active window, reported to the core
// by their Windows virtual-key codes.
#pragma once

#include <QKeyEvent>
#include <QWidget>

#include <optional>

#include "platform/events.h"

namespace varnholt::qt {

// The virtual-key code of a Qt key, for the keys that have one here.
std::optional<std::int16_t> VirtualKey(const QKeyEvent& event);

// The modifiers as the core's key handlers take them: 1 Shift, 2 Ctrl, 4 Alt.
std::int16_t ModifierBits(Qt::KeyboardModifiers m);

// Lets the overlay take the keyboard focus and forwards its key presses.
void ReportOverlayKeys(QWidget& overlay, Events& events);

}  // namespace varnholt::qt
