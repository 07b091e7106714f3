// The panel's and the overlay's controls, and what both windows share: real
// child windows (STATIC, EDIT, COMBOBOX and BUTTON), so every text reaches
// screen readers and WM_GETTEXT. Each control takes on its window's
// messages and those its parent is sent about it, hands the core its events
// and carries out the core's requests; the core decides what to request.
#pragma once

#include "platform/win32/win.h"

#include <functional>
#include <memory>

#include "platform/win32/fonts.h"
#include "platform/win32/units.h"
#include "platform/win32/message_handler.h"

namespace varnholt::win32 {

// Geometry of a top-level window, in twips of its outer frame.
class TopLevelWindow : public Window {
public:
    HWND Handle() const { return hwnd_; }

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
    void Show() override;
    void SetVisible(bool visible) override;
    bool Visible() const override;
    WindowState State() const override;
    void SetFocus() override;
    void Close() override;

protected:
    HWND hwnd_ = nullptr;

private:
    bool held_ = false;
    bool shownWhileHeld_ = false;
};

// How a label looks on its container.
struct LabelLook {
    Color text;
    bool opaque;  // false: the container's background shows through
    HBRUSH behind = nullptr;  // that background; none where the label paints itself
};

class FittedLabel;

class Win32Label final : public Label, private MessageHandler {
public:
    // Left and width count in the container's units: twips on the panel,
    // pixels on the overlay.
    Win32Label(HWND hwnd, LabelLook look, Units units);
    ~Win32Label();

    HWND Handle() const { return hwnd_; }
    const LabelLook& Look() const { return look_; }

    std::string Caption() const override;
    void SetCaption(std::string_view utf8) override;
    bool Visible() const override;
    void SetVisible(bool visible) override;
    float Left() const override;
    float Width() const override;
    void SetLeft(float value) override;
    void SetWidth(float value) override;
    void SetToolTip(std::string_view utf8) override;  // fitted_label.cpp
    void AnnounceCaption() override;  // live_region.cpp
    // From now on each caption takes the font of `font` that draws it.
    void ChooseFontsFrom(const Fonts& fonts, design::Font font) {
        fonts_ = &fonts;
        font_ = font;
    }
    // fitted_label.cpp: a caption wider than the label is drawn to fit it,
    // and the label has a tooltip.
    void FitCaptions();
    // The label is painted by `paint` rather than as a static paints itself,
    // and lies on its window: the pointer's moves over it are the window's.
    void PaintWith(std::function<void(const Win32Label&, HDC)> paint) { paint_ = std::move(paint); }
    // The right button released over the label: its context menu.
    void ReportContextMenu(std::function<void()> report) { contextMenu_ = std::move(report); }
    // A click on the label (SS_NOTIFY, which every fitted label has).
    void ReportClicks(std::function<void()> report) { clicked_ = std::move(report); }

private:
    LRESULT OnMessage(HWND, UINT, WPARAM, LPARAM) override;
    bool OnReflected(UINT, WPARAM, LPARAM, LRESULT&) override;
    LRESULT OnPaintedMessage(HWND, UINT, WPARAM, LPARAM);
    RECT InParent() const;
    void Changed();

    HWND hwnd_;
    LabelLook look_;
    Units units_;
    bool live_ = false;       // marked a live region by the first announcement
    const Fonts* fonts_ = nullptr;
    design::Font font_ = design::Font::Panel;
    std::unique_ptr<FittedLabel> fitted_;
    std::function<void(const Win32Label&, HDC)> paint_;
    std::function<void()> contextMenu_;
    std::function<void()> clicked_;
};

class Win32EntryBox final : public EntryBox, private MessageHandler {
public:
    explicit Win32EntryBox(HWND hwnd);
    ~Win32EntryBox();
    HWND Handle() const { return hwnd_; }
    void Connect(Events& events) { events_ = &events; }

    std::string Text() const override;
    void SetText(std::string_view utf8) override;
    Color BackColor() const override { return back_; }
    void SetBackColor(Color color) override;
    int SelStart() const override;
    int SelLength() const override;
    void SetSelStart(int start) override;
    void SetSelLength(int length) override;
    void SetFocus() override;

private:
    LRESULT OnMessage(HWND, UINT, WPARAM, LPARAM) override;
    bool OnReflected(UINT, WPARAM, LPARAM, LRESULT&) override;

    HWND hwnd_;
    Events* events_ = nullptr;
    Color back_ = SystemWindowColor;
    HBRUSH mark_ = nullptr;  // made once, for the box's life
};

// Selection only. The user's choice arrives as CBN_SELCHANGE; a choice made
// by the program raises the same handler from SetListIndex.
class Win32DropDown final : public DropDown, private MessageHandler {
public:
    explicit Win32DropDown(HWND hwnd);
    ~Win32DropDown();
    void Connect(Events& events) { events_ = &events; }

    int ListIndex() const override;
    void SetListIndex(int index) override;
    float ArrowExcess() const override;

private:
    LRESULT OnMessage(HWND, UINT, WPARAM, LPARAM) override;
    bool OnReflected(UINT, WPARAM, LPARAM, LRESULT&) override;

    HWND hwnd_;
    Events* events_ = nullptr;
};

class Win32Button final : public Button, private MessageHandler {
public:
    Win32Button(HWND hwnd, void (Events::*handler)());
    ~Win32Button();
    void Connect(Events& events) { events_ = &events; }
    bool Enabled() const override;
    // A button disabled while it has the focus hands the focus on to the
    // next control in the tab order first, as a dialog does.
    void SetEnabled(bool enabled) override;

private:
    LRESULT OnMessage(HWND, UINT, WPARAM, LPARAM) override;
    bool OnReflected(UINT, WPARAM, LPARAM, LRESULT&) override;

    HWND hwnd_;
    void (Events::*handler_)();
    Events* events_ = nullptr;
};

// Its children's messages about themselves reach their own handlers through it.
class Win32Container final : public Container, private MessageHandler {
public:
    explicit Win32Container(HWND hwnd);
    ~Win32Container();
    float Left() const override;
    float Width() const override;
    void SetLeft(float twips) override;
    void Place(PanelControl control, float left, float top, float width, float height) override;

private:
    LRESULT OnMessage(HWND, UINT, WPARAM, LPARAM) override;

    HWND hwnd_;
};

// A child's rectangle in its parent's client coordinates.
RECT RectInParent(HWND child);

}  // namespace varnholt::win32
