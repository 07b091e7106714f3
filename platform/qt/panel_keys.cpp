/*
 * Filters key events of the panel and the listed controls, so the core handles a press before the
 * focused widget does and can stop it there.
 */
#include "platform/qt/panel_keys.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>

#include "platform/qt/input.h"

namespace varnholt::qt {

namespace {

class PanelKeys final : public QObject {
public:
    PanelKeys(QWidget& panel, std::initializer_list<QWidget*> controls, Events& events)
        : QObject(&panel), panel_(panel), events_(events) {
        panel.installEventFilter(this);
        for (QWidget* c : controls) c->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
        // A key its control passes on reaches the panel too: it counts where
        // it was pressed, and a key of the entry box not at all.
        QWidget* focus = QApplication::focusWidget();
        if (watched != (focus ? focus : &panel_)) return false;
        const auto* e = static_cast<QKeyEvent*>(event);
        if (event->type() == QEvent::KeyRelease) {
            repeats_.Released(*e);
            return false;
        }
        // Asked before the code lookup, so a key without a virtual-key code passes through the
        // repeat tracking too.
        const bool repeat = repeats_.IsRepeat(*e);
        const std::optional<std::int16_t> vk = VirtualKey(*e);
        if (!vk) return false;
        std::int16_t code = *vk;
        events_.Form1_KeyDown(code, ModifierBits(e->modifiers()), repeat);
        // A code of 0 after the handler stops the event here; otherwise it goes on to the widget.
        return code == 0;
    }

private:
    QWidget& panel_;
    Events& events_;
    KeyRepeats repeats_;
};

}  // namespace

void ReportPanelKeys(QWidget& panel, std::initializer_list<QWidget*> controls, Events& events) {
    // The panel deletes the filter as its QObject parent; events must outlive both.
    new PanelKeys(panel, controls, events);
}

}  // namespace varnholt::qt
