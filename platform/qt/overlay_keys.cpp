#include "platform/qt/overlay_keys.h"

#include <QEvent>

namespace varnholt::qt {

namespace {

class OverlayKeys final : public QObject {
public:
    OverlayKeys(QWidget& overlay, Events& events) : QObject(&overlay), events_(events) {
        // The overlay has no control that takes the focus: the window
        // itself does, once it is active (a click activates it).
        overlay.setFocusPolicy(Qt::StrongFocus);
        overlay.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease) repeats_.Released(*static_cast<QKeyEvent*>(event));
        if (event->type() != QEvent::KeyPress) return false;
        const auto* e = static_cast<QKeyEvent*>(event);
        const bool repeat = repeats_.IsRepeat(*e);
        const std::optional<std::int16_t> vk = VirtualKey(*e);
        if (!vk) return false;
        std::int16_t code = *vk;
        events_.Form2_KeyDown(code, ModifierBits(e->modifiers()), repeat);
        return code == 0;
    }

private:
    Events& events_;
    KeyRepeats repeats_;
};

}  // namespace

std::int16_t ModifierBits(Qt::KeyboardModifiers m) {
    return static_cast<std::int16_t>((m.testFlag(Qt::ShiftModifier) ? 1 : 0) |
                                     (m.testFlag(Qt::ControlModifier) ? 2 : 0) |
                                     (m.testFlag(Qt::AltModifier) ? 4 : 0));
}

std::optional<std::int16_t> VirtualKey(const QKeyEvent& event) {
    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<std::int16_t>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9 && !event.modifiers().testFlag(Qt::KeypadModifier))
        return static_cast<std::int16_t>('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return static_cast<std::int16_t>(0x70 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab: return 0x09;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    case Qt::Key_Menu: return 0x5D;
    default: return std::nullopt;
    }
}

void ReportOverlayKeys(QWidget& overlay, Events& events) { new OverlayKeys(overlay, events); }

}  // namespace varnholt::qt
