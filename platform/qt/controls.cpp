#include "platform/qt/controls.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/qt/look.h"

namespace varnholt::qt {

// ---- LabelControl

LabelControl::LabelControl(QWidget* parent, float unitsPerPixel)
    : QLabel(parent), unitsPerPixel_(unitsPerPixel) {}

std::string LabelControl::Caption() const { return text().toStdString(); }

void LabelControl::SetCaption(std::string_view utf8) {
    setText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

// The label's own setting, whether or not its window is on screen.
bool LabelControl::Visible() const { return !isHidden(); }

void LabelControl::SetVisible(bool visible) { setVisible(visible); }

float LabelControl::Left() const { return static_cast<float>(x()) * unitsPerPixel_; }

float LabelControl::Width() const { return static_cast<float>(width()) * unitsPerPixel_; }

void LabelControl::SetLeft(float value) {
    move(static_cast<int>(std::lround(value / unitsPerPixel_)), y());
}

void LabelControl::SetWidth(float value) {
    resize(static_cast<int>(std::lround(value / unitsPerPixel_)), height());
}

// Shown by Qt on hover, in the desktop's own style.
void LabelControl::SetToolTip(std::string_view utf8) {
    setToolTip(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

// ---- Character codes

std::optional<std::int16_t> CharacterCode(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers();
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    const bool alt = mods.testFlag(Qt::AltModifier);
    const int key = event.key();
    // Windows gives Alt+key to the menu, not to the box.
    if (alt && !ctrl) return std::nullopt;
    if (ctrl && !alt) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<std::int16_t>(key - Qt::Key_A + 1);
        switch (key) {
        case Qt::Key_BracketLeft: return 27;
        case Qt::Key_Backslash: return 28;
        case Qt::Key_BracketRight: return 29;
        case Qt::Key_Backspace: return 127;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 10;
        default: return std::nullopt;
        }
    }
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    default: break;
    }
    const QString text = event.text();
    if (text.isEmpty() || !text.at(0).isPrint()) return std::nullopt;
    // The UTF-16 unit, signed: units from 0x8000 up arrive negative.
    return static_cast<std::int16_t>(text.at(0).unicode());
}

// ---- EntryBoxControl

EntryBoxControl::EntryBoxControl(QWidget* parent) : QLineEdit(parent) {
    // Only keys typed directly reach the box: no composed input, no drops.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAcceptDrops(false);
    // The box has no length limit of its own (a QLineEdit stops at 32,767).
    setMaxLength(std::numeric_limits<int>::max());
}

std::string EntryBoxControl::Text() const { return text().toStdString(); }

void EntryBoxControl::SetText(std::string_view utf8) {
    setText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

void EntryBoxControl::SetBackColor(Color color) {
    backColor_ = color;
    QPalette p = palette();
    p.setColor(QPalette::Base, color == SystemWindowColor
                                   ? QApplication::palette().color(QPalette::Base)
                                   : ToQColor(color));
    setPalette(p);
}

int EntryBoxControl::SelStart() const {
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

int EntryBoxControl::SelLength() const { return static_cast<int>(selectionLength()); }

void EntryBoxControl::SetSelStart(int start) {
    setCursorPosition(std::clamp(start, 0, static_cast<int>(text().size())));
}

void EntryBoxControl::SetSelLength(int length) {
    const int start = SelStart();
    const int room = static_cast<int>(text().size()) - start;
    setSelection(start, std::clamp(length, 0, room));
}

void EntryBoxControl::SetFocus() {
    // As on Windows, focusing a control of an inactive window activates it,
    // so the user can type at once.
    if (!window()->isActiveWindow()) window()->activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void EntryBoxControl::keyPressEvent(QKeyEvent* event) {
    const std::optional<std::int16_t> code = CharacterCode(*event);
    if (!code) {
        // Whatever would put text in the box goes through the key rule or
        // not at all.
        const QString text = event->text();
        const bool wouldInsert = !text.isEmpty() && text.at(0).isPrint() &&
                                 !event->modifiers().testFlag(Qt::ControlModifier);
        if (wouldInsert) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    std::int16_t key = *code;
    if (events_) events_->Text1_KeyPress(key);
    if (key == 0) {
        event->accept();
        return;
    }
    if (key == *code) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // A handler that changed the code gets the new character typed.
    const QChar replacement(static_cast<char16_t>(key));
    if (replacement.isPrint()) insert(QString(replacement));
    event->accept();
}

void EntryBoxControl::inputMethodEvent(QInputMethodEvent* event) { event->ignore(); }

void EntryBoxControl::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Back from the box's own context menu: the focus never left it.
    if (event->reason() == Qt::PopupFocusReason) return;
    // The press that gave the focus would clear a selection made now; the
    // handler runs once that press has been handled.
    if (event->reason() == Qt::MouseFocusReason) {
        gainedByMouse_ = true;
        return;
    }
    if (events_) events_->Text1_GotFocus();
}

void EntryBoxControl::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (!gainedByMouse_) return;
    gainedByMouse_ = false;
    if (events_) events_->Text1_GotFocus();
}

// ---- DropDownControl

DropDownControl::DropDownControl(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::activated, this, [this] {
        if (events_) events_->Combo1_Click();
    });
}

void DropDownControl::SetListIndex(int index) {
    setCurrentIndex(index);
    if (events_) events_->Combo1_Click();
}

// ---- ButtonControl

ButtonControl::ButtonControl(const QString& text, QWidget* parent, void (Events::*handler)())
    : QPushButton(text, parent) {
    connect(this, &QPushButton::clicked, this, [this, handler] {
        if (events_) (events_->*handler)();
    });
}

// ---- ContainerControl

float ContainerControl::Left() const { return ToTwips(x()); }

float ContainerControl::Width() const { return ToTwips(width()); }

void ContainerControl::SetLeft(float twips) { move(ToPixels(twips), y()); }

}  // namespace varnholt::qt
