// The one place the Qt desktop's input codes become the core's: buttons,
// modifiers, keys and auto-repeat, and the screen points of events.
#pragma once

#include <QKeyEvent>
#include <QPointF>

#include <cstdint>
#include <optional>

#include "platform/types.h"

namespace varnholt::qt {

std::int16_t ButtonBits(Qt::MouseButtons buttons);

std::int16_t ModifierBits(Qt::KeyboardModifiers m);

// The virtual-key code of a Qt key, for the keys that have one here.
std::optional<std::int16_t> VirtualKey(const QKeyEvent& event);

// The character code a Windows edit control would be given for a keystroke,
// or none for keys that produce no character (arrows, Delete, Alt+key...).
// Worked out from the key and its modifiers, since the event's text differs
// between platforms (a real X server gives "\x16" for Ctrl+V, Qt Test "v").
std::optional<std::int16_t> CharacterCode(const QKeyEvent& event);

// A global point of an event, in the screen pixels the cursor service uses.
ScreenPoint ScreenPointOf(QPointF global);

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

}  // namespace varnholt::qt
