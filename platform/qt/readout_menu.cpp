#include "platform/qt/readout_menu.h"

#include <QClipboard>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>

#include "platform/qt/desktop.h"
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
    new ReadoutMouse(label2, label3, events);
}

void Desktop::SetClipboardText(std::string_view utf8) {
    QGuiApplication::clipboard()->setText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

// Made when asked for, and gone when closed: nothing of it exists at start-up.
int Desktop::PopupMenu(Window& owner, std::span<const std::string_view> items, const Label* at) {
    QMenu menu(dynamic_cast<QWidget*>(&owner));
    menu.setObjectName(QStringLiteral("ReadoutMenu"));
    for (std::string_view item : items)
        menu.addAction(QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())));
    const auto* under = dynamic_cast<const QWidget*>(at);
    const QPoint place = under ? under->mapToGlobal(QPoint(0, under->height())) : QCursor::pos();
    const QAction* chosen = menu.exec(place);
    return chosen ? static_cast<int>(menu.actions().indexOf(chosen)) : -1;
}

}  // namespace varnholt::qt
