// The controls as real child windows: STATIC, EDIT, COMBOBOX and BUTTON, so
// every text reaches screen readers and WM_GETTEXT. Each class only carries
// the core's requests to its window; the core decides what to request.
#pragma once

#include "platform/win32/win.h"

#include "platform/win32/fonts.h"
#include "platform/win32/units.h"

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
};

class Win32Label final : public Label {
public:
    // Left and width count in the container's units: twips on the panel,
    // pixels on the overlay.
    Win32Label(HWND hwnd, LabelLook look, Units units) : hwnd_(hwnd), look_(look), units_(units) {}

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

private:
    RECT InParent() const;
    void Changed();

    HWND hwnd_;
    LabelLook look_;
    Units units_;
    bool live_ = false;       // marked a live region by the first announcement
    const Fonts* fonts_ = nullptr;
    design::Font font_ = design::Font::Panel;
};

class Win32EntryBox final : public EntryBox {
public:
    explicit Win32EntryBox(HWND hwnd) : hwnd_(hwnd) {}
    HWND Handle() const { return hwnd_; }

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
    HWND hwnd_;
    Color back_ = SystemWindowColor;
};

class Win32DropDown final : public DropDown {
public:
    explicit Win32DropDown(HWND hwnd) : hwnd_(hwnd) {}
    void Connect(Events& events) { events_ = &events; }

    int ListIndex() const override;
    void SetListIndex(int index) override;
    float ArrowExcess() const override;

private:
    HWND hwnd_;
    Events* events_ = nullptr;
};

class Win32Button final : public Button {
public:
    explicit Win32Button(HWND hwnd) : hwnd_(hwnd) {}
    bool Enabled() const override;
    // A button disabled while it has the focus hands the focus on to the
    // next control in the tab order first, as a dialog does.
    void SetEnabled(bool enabled) override;

private:
    HWND hwnd_;
};

class Win32Container final : public Container {
public:
    explicit Win32Container(HWND hwnd) : hwnd_(hwnd) {}
    float Left() const override;
    float Width() const override;
    void SetLeft(float twips) override;
    void Place(PanelControl control, float left, float top, float width, float height) override;

private:
    HWND hwnd_;
};

// A child's rectangle in its parent's client coordinates.
RECT RectInParent(HWND child);

}  // namespace varnholt::win32
