// What the core needs of the desktop's windows and controls. Each backend
// implements these with real controls; tests/double implements them in memory.
// Strings are UTF-8. Geometry is in twips unless a member says otherwise.
// Getters marked "tests only" are read by no rule of the core: they are
// there so that tests can check what the core set.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace varnholt {

class Window {
public:
    virtual ~Window() = default;
    // Outer frame, from the screen's top-left, in twips.
    virtual float Left() const = 0;
    virtual float Top() const = 0;
    virtual float Width() const = 0;
    virtual float Height() const = 0;
    virtual void SetLeft(float twips) = 0;
    virtual void SetTop(float twips) = 0;
    virtual void SetWidth(float twips) = 0;
    virtual void SetHeight(float twips) = 0;
    // The client area inside the frame, in twips.
    virtual float ScaleWidth() const = 0;
    virtual float ScaleHeight() const = 0;
    // Visible and modeless; a backend may give the overlay the panel as its
    // owner, so that it has no window-list entry of its own.
    virtual void Show() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool Visible() const = 0;
    virtual WindowState State() const = 0;
    virtual void SetFocus() = 0;
    // Unloads the window; no query is asked of the core.
    virtual void Close() = 0;
};

// A label. Left and width are in the units of its container: twips on the
// panel, pixels on the overlay.
class Label {
public:
    virtual ~Label() = default;
    virtual std::string Caption() const = 0;
    virtual void SetCaption(std::string_view utf8) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual float Left() const = 0;
    virtual float Width() const = 0;
    virtual void SetLeft(float value) = 0;
    virtual void SetWidth(float value) = 0;
    // The text the desktop shows while the pointer rests on the label; empty
    // for none.
    virtual void SetToolTip(std::string_view utf8) = 0;
    // Tells assistive technology that the caption changed, to be read out
    // politely (after what it is saying, without moving the focus).
    virtual void AnnounceCaption() = 0;
};

// The one-line entry box. Selection positions count UTF-16 code units, the
// unit both desktops use for an edit control's text.
class EntryBox {
public:
    virtual ~EntryBox() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(std::string_view utf8) = 0;
    virtual Color BackColor() const = 0;  // tests only
    virtual void SetBackColor(Color color) = 0;
    virtual int SelStart() const = 0;   // tests only
    virtual int SelLength() const = 0;  // tests only
    virtual void SetSelStart(int start) = 0;
    virtual void SetSelLength(int length) = 0;
    // Moves the focus here; the core's focus handler runs when the box gains it.
    virtual void SetFocus() = 0;
};

// The unit selector: 0 metres, 1 kilometres, -1 nothing selected.
class DropDown {
public:
    virtual ~DropDown() = default;
    virtual int ListIndex() const = 0;
    // Raises the same selection event as a user's choice.
    virtual void SetListIndex(int index) = 0;
    // How much wider, in twips, the desktop draws the box's arrow than the
    // design allows for (a desktop that scales its metrics but not the
    // program's layout); 0 for none.
    virtual float ArrowExcess() const = 0;
};

class Button {
public:
    virtual ~Button() = default;
    virtual bool Enabled() const = 0;  // tests only
    // A disabled button takes no clicks.
    virtual void SetEnabled(bool enabled) = 0;
};

// The panel's controls, each of which lies in the container.
enum class PanelControl {
    Label1, Label2, Label3, Label4, Label5, Label6, Text1, Combo1,
    Command1, Command2, Command3, Command4, Command5,
};

// The container box on the panel, positioned in the panel's client area.
class Container {
public:
    virtual ~Container() = default;
    virtual float Left() const = 0;  // tests only
    virtual float Width() const = 0;
    virtual void SetLeft(float twips) = 0;
    // Moves and sizes one of its controls, in twips of its client area. A
    // label whose box holds two lines of its text wraps it.
    virtual void Place(PanelControl control, float left, float top, float width, float height) = 0;
};

// The overlay's retained drawing surface, in its pixels. Drawing is aliased
// and stays until drawn over.
class Surface {
public:
    virtual ~Surface() = default;
    virtual Color FillColor() const = 0;  // tests only
    virtual void SetFillColor(Color color) = 0;
    // Outline one pixel wide in `outline`, inside in the current fill color.
    virtual void Circle(OverlayPoint centre, float radius, Color outline) = 0;
    // One pixel wide, from `a` to `b`.
    virtual void Line(OverlayPoint a, OverlayPoint b, Color color) = 0;
};

// Services of the desktop as a whole.
class Desktop {
public:
    virtual ~Desktop() = default;
    virtual float ScreenWidth() const = 0;   // twips
    virtual float ScreenHeight() const = 0;  // twips
    virtual void GetCursorPos(ScreenPoint& point) = 0;
    // The two Windows calls that make the overlay translucent; results unused.
    virtual void SetWindowLongW(Window& window, std::int32_t index, std::int32_t value) = 0;
    virtual void SetLayeredWindowAttributes(Window& window, Color key, std::uint8_t alpha,
                                            std::uint32_t flags) = 0;
    // Moves the mouse pointer to a screen pixel.
    virtual void SetCursorPos(ScreenPoint point) = 0;
    // Replaces the clipboard's content with plain text.
    virtual void SetClipboardText(std::string_view utf8) = 0;
    // Shows the desktop's own pop-up menu of these items for `owner`, at the
    // pointer, or under the label `at` when one is given, and waits until it
    // closes: the index of the item chosen, or -1 when it was closed without
    // a choice.
    virtual int PopupMenu(Window& owner, std::span<const std::string_view> items, const Label* at) = 0;
    // True when another instance of the program runs for this user and session.
    virtual bool AnotherInstanceRunning() = 0;
    // Brings that instance's panel to the front, restored if minimised and
    // with its overlay, where the desktop can; it keeps its measurement.
    virtual void ShowRunningInstance() {}
    // Stops at once; no close handler runs.
    virtual void End() = 0;
};

}  // namespace varnholt
