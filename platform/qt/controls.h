// The panel's and the overlay's controls, and what both windows share: real
// Qt widgets that hand their events to the core and carry out its requests,
// nothing more.
#pragma once

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

#include <optional>

#include "model/readout_fit.h"
#include "platform/control_api.h"
#include "platform/events.h"
#include "platform/qt/units.h"

namespace varnholt::qt {

// A 0x00BBGGRR color.
QColor ToQColor(Color color);

// What both windows share: geometry of the outer frame in twips, showing,
// state, focus, and the translucency the two window-style calls ask for.
class TopLevel : public QWidget, public Window {
public:
    explicit TopLevel(Qt::WindowFlags flags);
    void Connect(Events& events) { events_ = &events; }

    // While held, showing is only noted: the window takes its place and size
    // hidden, and Release maps it once, where the core has put it by then.
    void HoldShowing() { held_ = true; }
    void ReleaseShowing();

    float Left() const override;
    float Top() const override;
    float Width() const override;
    float Height() const override;
    void SetLeft(float twips) override;
    void SetTop(float twips) override;
    void SetWidth(float twips) override;
    void SetHeight(float twips) override;
    float ScaleWidth() const override;
    float ScaleHeight() const override;
    void Show() override { SetVisible(true); }
    void SetVisible(bool visible) override;
    bool Visible() const override { return held_ ? shownWhileHeld_ : isVisible(); }
    WindowState State() const override;
    void SetFocus() override { activateWindow(); }
    void Close() override;

    // The extended style as last written, and the alpha it allows.
    void SetExtendedStyle(std::int32_t style);
    void SetLayeredAlpha(std::uint8_t alpha);

protected:
    // How the window shows the opacity the style calls ask for: by default
    // the window manager's window opacity.
    virtual void ShowOpacity(std::uint8_t alpha) { setWindowOpacity(alpha / 255.0); }
    // Called as the window is first shown, held or not.
    virtual void FirstShown() {}
    // Called each time before the window is mapped, when it exists on the
    // desktop but is not on screen.
    virtual void AboutToMap() {}
    // The window manager's frame becomes known only once the window is on
    // the screen: the outer size asked for before is then given again, once.
    void moveEvent(QMoveEvent* event) override;

    Events* events_ = nullptr;

private:
    float outerWidth_ = -1, outerHeight_ = -1;  // twips, as last asked for
    bool framed_ = false;  // the frame has been known
    void MapNormal();

    std::int32_t extendedStyle_ = 0;
    bool everShown_ = false;
    bool held_ = false;
    bool shownWhileHeld_ = false;
    std::optional<QPoint> placed_;

protected:
    // Called each time right after the map is asked for.
    virtual void MapAsked() {}
    // Where the program last put the window's frame, if it did.
    const std::optional<QPoint>& Placed() const { return placed_; }
};

// Left and width count in the container's units: twips on the panel, pixels
// on the overlay.
class LabelControl final : public QLabel, public Label {
public:
    LabelControl(QWidget* parent, Units units);
    std::string Caption() const override;
    void SetCaption(std::string_view utf8) override;
    bool Visible() const override;
    void SetVisible(bool visible) override;
    float Left() const override;
    float Width() const override;
    void SetLeft(float value) override;
    void SetWidth(float value) override;
    void SetToolTip(std::string_view utf8) override;
    void AnnounceCaption() override;  // live_region.cpp
    // On a window that draws its own translucency: the text's alpha,
    // written over what lies beneath rather than blended with it.
    void SetAlpha(std::uint8_t alpha);

protected:
    // fitted_label.cpp: a caption wider than the label drawn to fit it.
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    FittedCaption Fitted() const;

    Units units_;
    std::uint8_t alpha_ = 255;
};

class EntryBoxControl final : public QLineEdit, public EntryBox {
public:
    explicit EntryBoxControl(QWidget* parent);
    void Connect(Events& events) { events_ = &events; }

    std::string Text() const override;
    void SetText(std::string_view utf8) override;
    Color BackColor() const override { return backColor_; }
    void SetBackColor(Color color) override;
    int SelStart() const override;
    int SelLength() const override;
    void SetSelStart(int start) override;
    void SetSelLength(int length) override;
    void SetFocus() override;

    // The box's own menu: Qt's, in the desktop's language, without the
    // shortcuts that the key rule turns into nothing, pasting one line.
    QMenu* ContextMenu();
    // What a paste puts in the box: a one-line box keeps the text before
    // the first line break.
    void PasteText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    Events* events_ = nullptr;
    Color backColor_ = SystemWindowColor;
    // The focus came with the press now being handled, or with the window's
    // activation while the pointer was on the box: the click that brought
    // it is still to come.
    bool gainedByMouse_ = false;
};

// Selection only. The user's choice arrives as `activated`; a choice made by
// the program raises the same handler from SetListIndex.
class DropDownControl final : public QComboBox, public DropDown {
public:
    explicit DropDownControl(QWidget* parent);
    void Connect(Events& events) { events_ = &events; }
    int ListIndex() const override { return currentIndex(); }
    void SetListIndex(int index) override;
    // Qt scales the arrow with the rest of the layout.
    float ArrowExcess() const override { return 0; }

private:
    Events* events_ = nullptr;
};

class ButtonControl final : public QPushButton, public Button {
public:
    ButtonControl(const QString& text, QWidget* parent, void (Events::*handler)());
    void Connect(Events& events) { events_ = &events; }
    bool Enabled() const override { return isEnabled(); }
    void SetEnabled(bool enabled) override { setEnabled(enabled); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Events* events_ = nullptr;
};

class ContainerControl final : public QWidget, public Container {
public:
    explicit ContainerControl(QWidget* parent) : QWidget(parent) {}
    float Left() const override;
    float Width() const override;
    void SetLeft(float twips) override;
    // Finds the control by its object name, which is the core's name of it.
    void Place(PanelControl control, float left, float top, float width, float height) override;
};

}  // namespace varnholt::qt
