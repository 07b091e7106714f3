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

// Whether a key press is the desktop's auto-repeat of a key held down. X11
// repeats a held key as a release and a press with the same timestamp, and
// Qt flags the pair only when the press is queued already as it reads the
// release: on a busy machine half the repeats come unflagged.
class KeyRepeats {
public:
    void Released(const QKeyEvent& e) {
        key_ = e.key();
        time_ = e.timestamp();
    }
    bool IsRepeat(const QKeyEvent& e) {
        const bool repeat = e.isAutoRepeat() || (key_ == e.key() && time_ == e.timestamp() && time_ != 0);
        key_ = 0;
        return repeat;
    }

private:
    int key_ = 0;
    quint64 time_ = 0;
};

// Lets the overlay take the keyboard focus and forwards its key presses.
void ReportOverlayKeys(QWidget& overlay, Events& events);

}  // namespace varnholt::qt
