/*
 * Filters mouse releases on the two readout labels and reports them to the core with their button
 * and modifier bits, leaving the event itself to go on.
 */
#include "platform/qt/readout_menu.h"

#include <QEvent>
#include <QMouseEvent>

#include "platform/qt/input.h"

namespace varnholt::qt {

namespace {

// Watches the two labels; they keep ignoring the mouse as before.
class ReadoutMouse final : public QObject {
public:
    ReadoutMouse(QWidget& label2, QWidget& label3, Events& events)
        : QObject(&label2), label2_(label2), events_(events) {
        label2.installEventFilter(this);
        label3.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonRelease) return false;
        const auto* e = static_cast<QMouseEvent*>(event);
        const std::int16_t button = ButtonBits(e->button());
        if (button == 0) return false;
        const std::int16_t shift = ModifierBits(e->modifiers());
        // The filter sits on these two labels only, so whatever is not label2 is label3.
        if (watched == &label2_)
            events_.Label2_MouseUp(button, shift);
        else
            events_.Label3_MouseUp(button, shift);
        return false;
    }

private:
    QWidget& label2_;
    Events& events_;
};

}  // namespace

void ReportReadoutMouse(QWidget& label2, QWidget& label3, Events& events) {
    // Owned by label2 and deleted with it, after which label3 is no longer reported either; events
    // must outlive the filter.
    new ReadoutMouse(label2, label3, events);
}

}  // namespace varnholt::qt
