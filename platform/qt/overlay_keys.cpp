#include "platform/qt/overlay_keys.h"

#include <QEvent>
#include <QKeyEvent>

#include "platform/qt/input.h"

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

void ReportOverlayKeys(QWidget& overlay, Events& events) { new OverlayKeys(overlay, events); }

}  // namespace varnholt::qt
