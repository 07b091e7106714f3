#include "platform/qt/controls.h"

#include <QCoreApplication>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <limits>

#include "design.h"
#include "platform/qt/desktop.h"
#include "platform/qt/fonts.h"
#include "platform/qt/units.h"
#include "platform/qt/input.h"

namespace varnholt::qt {

QColor ToQColor(Color color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

// ---- TopLevel

TopLevel::TopLevel(Qt::WindowFlags flags) : QWidget(nullptr, flags) {}

float TopLevel::Left() const { return DesignOf(frameGeometry().x() - ScreenOrigin().x()); }
float TopLevel::Top() const { return DesignOf(frameGeometry().y() - ScreenOrigin().y()); }
float TopLevel::Width() const { return DesignOf(frameGeometry().width()); }
float TopLevel::Height() const { return DesignOf(frameGeometry().height()); }

// A top-level's position is its frame's; its size is its client area's, so
// the frame the window manager adds is taken off. Before the first show no
// frame is known and the two are the same. Places count from the primary
// monitor's corner.
void TopLevel::SetLeft(float twips) {
    move(ScreenOrigin().x() + DeviceOf(twips), pos().y());
    placed_ = pos();
}
void TopLevel::SetTop(float twips) {
    move(pos().x(), ScreenOrigin().y() + DeviceOf(twips));
    placed_ = pos();
}

void TopLevel::SetWidth(float twips) {
    outerWidth_ = twips;
    setFixedWidth(std::max(0, DeviceOf(twips) - (frameGeometry().width() - width())));
}

void TopLevel::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (framed_ || frameGeometry().size() == size()) return;
    framed_ = true;
    if (outerWidth_ >= 0) SetWidth(outerWidth_);
    if (outerHeight_ >= 0) SetHeight(outerHeight_);
}

float TopLevel::ScaleWidth() const { return DesignOf(width()); }
float TopLevel::ScaleHeight() const { return DesignOf(height()); }

void TopLevel::SetHeight(float twips) {
    outerHeight_ = twips;
    setFixedHeight(std::max(0, DeviceOf(twips) - (frameGeometry().height() - height())));
}

void TopLevel::SetVisible(bool visible) {
    if (held_)
        shownWhileHeld_ = visible;
    else if (!visible)
        setVisible(false);
    else if (!isVisible())
        MapNormal();
    if (visible && !everShown_) {
        everShown_ = true;
        FirstShown();
    }
}

void TopLevel::ReleaseShowing() {
    if (!held_) return;
    held_ = false;
    if (shownWhileHeld_) MapNormal();
}

// The window manager may have minimised the window on its own; shown by the
// program, it comes back in the normal state.
void TopLevel::MapNormal() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    winId();
    AboutToMap();
    show();
    MapAsked();
    // Showing posts a repaint request for each widget, which would wait
    // behind the window's first expose and then paint all of it again;
    // handled now, they are part of that first paint.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}

// Closed before it reached the screen, it never does.
void TopLevel::Close() {
    shownWhileHeld_ = false;
    close();
}

WindowState TopLevel::State() const {
    const Qt::WindowStates s = windowState();
    if (s.testFlag(Qt::WindowMinimized)) return WindowState::Minimised;
    if (s.testFlag(Qt::WindowMaximized) || s.testFlag(Qt::WindowFullScreen))
        return WindowState::Maximised;
    return WindowState::Normal;
}

// On X11 the opacity needs a compositing window manager; without one the
// window stays opaque, which is what a failed style call means on Windows.
void TopLevel::SetExtendedStyle(std::int32_t style) {
    extendedStyle_ = style;
    if ((style & WsExLayered) == 0) ShowOpacity(255);
    // On X11 an empty input shape: the pointer's events go to the window beneath.
    const bool through = (style & WsExTransparent) != 0;
    if (QWindow* w = windowHandle())
        w->setFlag(Qt::WindowTransparentForInput, through);
    else
        setWindowFlag(Qt::WindowTransparentForInput, through);
}

void TopLevel::SetLayeredAlpha(std::uint8_t alpha) {
    if ((extendedStyle_ & WsExLayered) != 0) ShowOpacity(alpha);
}

// ---- LabelControl

LabelControl::LabelControl(QWidget* parent, Units units) : QLabel(parent), units_(units) {}

std::string LabelControl::Caption() const { return text().toStdString(); }

void LabelControl::SetCaption(std::string_view utf8) {
    const QString caption = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // Before the text, so the label lays it out once; a font that draws the caption stays.
    if (const QFont chosen = FontFor(font(), caption); chosen != font()) setFont(chosen);
    setText(caption);
}

// The label's own setting, whether or not its window is on screen.
bool LabelControl::Visible() const { return !isHidden(); }

void LabelControl::SetVisible(bool visible) { setVisible(visible); }

float LabelControl::Left() const { return DesignOf(x(), units_); }

float LabelControl::Width() const { return DesignOf(width(), units_); }

void LabelControl::SetLeft(float value) { move(DeviceOf(value, units_), y()); }

void LabelControl::SetWidth(float value) { resize(DeviceOf(value, units_), height()); }

// Shown by Qt on hover, in the desktop's own style.
void LabelControl::SetToolTip(std::string_view utf8) {
    setToolTip(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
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
    gainedByMouse_ = false;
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
    // handler runs once that press has been handled. A click from another
    // window activates this one first, which hands the focus back to the
    // box before the press arrives: the press is still the one that
    // brought the focus.
    if (event->reason() == Qt::MouseFocusReason ||
        (event->reason() == Qt::ActiveWindowFocusReason && rect().contains(mapFromGlobal(QCursor::pos())))) {
        gainedByMouse_ = true;
        // Should no press follow (the pointer only rests on the box), the
        // focus is gained all the same.
        if (event->reason() == Qt::MouseFocusReason) return;
    }
    if (events_) events_->Text1_GotFocus();
}

void EntryBoxControl::focusOutEvent(QFocusEvent* event) {
    gainedByMouse_ = false;
    QLineEdit::focusOutEvent(event);
}

void EntryBoxControl::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (!gainedByMouse_) return;
    gainedByMouse_ = false;
    if (events_) events_->Text1_GotFocus();
}

// X11's middle-button paste of the selection is a paste like any other.
void EntryBoxControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        PasteText(QGuiApplication::clipboard()->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void EntryBoxControl::PasteText(const QString& text) {
    const auto lineBreak = std::find_if(text.begin(), text.end(), [](QChar c) { return c == u'\r' || c == u'\n'; });
    insert(text.first(lineBreak - text.begin()));
}

QMenu* EntryBoxControl::ContextMenu() {
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        // Every Ctrl shortcut of the box gives a character code, which the
        // key rule cancels; Delete has none and works.
        const qsizetype tab = action->text().indexOf(QLatin1Char('\t'));
        if (tab >= 0) {
            const QKeySequence keys(action->text().mid(tab + 1), QKeySequence::NativeText);
            if (!keys.isEmpty() && keys[0].keyboardModifiers().testFlag(Qt::ControlModifier))
                action->setText(action->text().left(tab));
        }
        if (action->text() == QLineEdit::tr("&Paste")) {
            action->setObjectName(QStringLiteral("edit-paste"));
            action->disconnect(this);
            connect(action, &QAction::triggered, this,
                    [this] { PasteText(QGuiApplication::clipboard()->text()); });
        }
    }
    return menu;
}

void EntryBoxControl::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = ContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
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

// A focused button acts on Return as on Space, as on Windows.
void ButtonControl::keyPressEvent(QKeyEvent* event) {
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain) {
        if (!event->isAutoRepeat()) click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

// ---- ContainerControl

float ContainerControl::Left() const { return DesignOf(x()); }

float ContainerControl::Width() const { return DesignOf(width()); }

void ContainerControl::SetLeft(float twips) { move(DeviceOf(twips), y()); }

void ContainerControl::Place(PanelControl control, float left, float top, float width, float height) {
    static constexpr const char* Names[] = {"Label1", "Label2", "Label3",   "Label4",   "Label5",
                                            "Label6", "Text1",  "Combo1",   "Command1", "Command2",
                                            "Command3", "Command4", "Command5"};
    auto* child = findChild<QWidget*>(QLatin1String(Names[static_cast<int>(control)]), Qt::FindDirectChildrenOnly);
    if (!child) return;
    child->setGeometry(DeviceOf(left), DeviceOf(top), DeviceOf(width), DeviceOf(height));
    // A box of two lines or more wraps its caption, as a Windows static does.
    if (auto* label = dynamic_cast<QLabel*>(child))
        label->setWordWrap(child->height() >= 2 * QFontMetrics(label->font()).lineSpacing());
}

}  // namespace varnholt::qt
