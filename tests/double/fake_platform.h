// An in-memory desktop: every control keeps its state where a test reads it,
// and the overlay's surface records its calls in order. Tests drive the core
// through the same handlers a backend calls.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "design.h"
#include "double/edit_box.h"
#include "model/scale_entry.h"
#include "panel/program.h"
#include "panel/resize_filter.h"
#include "panel/start_up.h"
#include "platform/platform.h"

namespace varnholt::fake {

// A window that reports its facts as a desktop does, straight back from
// each change the program or the user makes, and raises the resize
// notification when the core's filter says they make one.
class FakeWindow final : public Window {
public:
    float left = 0, top = 0, width = 0, height = 0;
    float frameWidth = 0, frameHeight = 0;  // what the frame takes of the outer size
    bool visible = false;
    WindowState state = WindowState::Normal;
    int shows = 0;
    bool closed = false;
    std::function<void()> onFocus;
    std::function<void()> onShow;        // each Show(): lets a test see what was set before it
    std::function<void()> onVisibility;  // each change of visible, however made
    std::function<void()> onResize;      // the resize notification

    float Left() const override { return left; }
    float Top() const override { return top; }
    float Width() const override { return width; }
    float Height() const override { return height; }
    void SetLeft(float v) override { left = v; }
    void SetTop(float v) override { top = v; }
    void SetWidth(float v) override { Resize(width, v); }
    void SetHeight(float v) override { Resize(height, v); }
    float ScaleWidth() const override { return width - frameWidth; }
    float ScaleHeight() const override { return height - frameHeight; }
    void Show() override {
        ++shows;
        const bool changed = Become(true);
        if (onShow) onShow();
        if (changed) Report();
    }
    void SetVisible(bool v) override {
        if (Become(v)) Report();
    }
    bool Visible() const override { return visible; }
    WindowState State() const override { return state; }
    void SetFocus() override { if (onFocus) onFocus(); }
    void Close() override { closed = true; visible = false; }

    // The user minimises, restores or maximises the window.
    void SetState(WindowState s) {
        state = s;
        Report();
    }

    // The facts a desktop would report now: the client area in whole pixels.
    WindowFacts Facts() const {
        return {visible, design::PixelsOf(ScaleWidth()), design::PixelsOf(ScaleHeight()), state};
    }
    // Facts as a real desktop reported them, replayed: the window takes
    // their visibility and state, and the filter gets them as they came.
    void Replay(const WindowFacts& f) {
        visible = f.shown;
        state = f.state;
        Report(f);
    }
    // Where the filter starts from: the window as it was made.
    void Made() { filter_.Notifies(Facts()); }

private:
    ResizeFilter filter_;
    bool Become(bool v) {
        if (v == visible) return false;
        visible = v;
        if (onVisibility) onVisibility();
        return true;
    }
    void Resize(float& side, float v) {
        side = v;
        Report();
    }
    void Report() { Report(Facts()); }
    void Report(const WindowFacts& f) {
        if (filter_.Notifies(f) && onResize) onResize();
    }
};

class FakeLabel final : public Label {
public:
    std::string caption;
    int captionSets = 0;
    bool visible = true;
    float left = 0, width = 0;

    std::string Caption() const override { return caption; }
    void SetCaption(std::string_view v) override { caption = v; ++captionSets; }
    bool Visible() const override { return visible; }
    void SetVisible(bool v) override { visible = v; }
    float Left() const override { return left; }
    float Width() const override { return width; }
    void SetLeft(float v) override { left = v; }
    void SetWidth(float v) override { width = v; }

    std::string toolTip;
    std::vector<std::string> announced;  // the caption at each announcement
    void SetToolTip(std::string_view v) override { toolTip = v; }
    void AnnounceCaption() override { announced.push_back(caption); }
};

class FakeEntryBox final : public EntryBox {
public:
    std::string text;
    Color back = SystemWindowColor;
    int selStart = 0, selLength = 0;
    std::function<void()> onFocus;

    std::string Text() const override { return text; }
    void SetText(std::string_view v) override { text = v; selStart = selLength = 0; }
    Color BackColor() const override { return back; }
    void SetBackColor(Color c) override { back = c; }
    int SelStart() const override { return selStart; }
    int SelLength() const override { return selLength; }
    void SetSelStart(int v) override { selStart = v; selLength = 0; }
    void SetSelLength(int v) override { selLength = v; }
    void SetFocus() override { if (onFocus) onFocus(); }
};

class FakeDropDown final : public DropDown {
public:
    int index = -1;
    float arrowExcess = 0;
    std::function<void()> onSelect;

    int ListIndex() const override { return index; }
    void SetListIndex(int v) override { index = v; if (onSelect) onSelect(); }
    float ArrowExcess() const override { return arrowExcess; }
};

class FakeButton final : public Button {
public:
    bool enabled = true;
    bool Enabled() const override { return enabled; }
    void SetEnabled(bool v) override { enabled = v; }
};

class FakeContainer final : public Container {
public:
    float left = 240, width = 11055;
    // Each control the core moved, with its last box.
    std::map<PanelControl, std::array<float, 4>> placed;
    float Left() const override { return left; }
    float Width() const override { return width; }
    void SetLeft(float v) override { left = v; }
    void Place(PanelControl c, float l, float t, float w, float h) override { placed[c] = {l, t, w, h}; }
};

struct DrawCall {
    enum Kind { Fill, Circle, Line } kind;
    OverlayPoint a{}, b{};  // a: centre or start; b: end of a line
    float radius = 0;
    Color color = 0;      // outline or line color; the new fill for Fill
    Color fill = 0;        // the fill color when the call was made
};

class FakeSurface final : public Surface {
public:
    Color fill = MarkColor;
    std::vector<DrawCall> calls;

    Color FillColor() const override { return fill; }
    void SetFillColor(Color c) override {
        calls.push_back({DrawCall::Fill, {}, {}, 0, c, fill});
        fill = c;
    }
    void Circle(OverlayPoint centre, float radius, Color outline) override {
        calls.push_back({DrawCall::Circle, centre, {}, radius, outline, fill});
    }
    void Line(OverlayPoint a, OverlayPoint b, Color color) override {
        calls.push_back({DrawCall::Line, a, b, 0, color, fill});
    }
};

class FakeDesktop final : public Desktop {
public:
    float screenWidth = 28800, screenHeight = 16200;  // 1920 x 1080 pixels
    ScreenPoint cursor;
    bool anotherInstance = false;
    bool ended = false;
    std::vector<std::string> styleCalls;  // the two window-style calls, as text

    float ScreenWidth() const override { return screenWidth; }
    float ScreenHeight() const override { return screenHeight; }
    void GetCursorPos(ScreenPoint& p) override { p = cursor; }

    // The pointer follows SetCursorPos; each call is kept.
    std::vector<ScreenPoint> cursorSets;
    void SetCursorPos(ScreenPoint p) override { cursor = p; cursorSets.push_back(p); }

    std::string clipboard;
    void SetClipboardText(std::string_view v) override { clipboard = v; }

    // A menu answers with menuChoice; its items, owner and place are kept.
    int menuChoice = -1;
    std::vector<std::vector<std::string>> menus;
    Window* menuOwner = nullptr;
    const Label* menuAt = nullptr;
    int PopupMenu(Window& owner, std::span<const std::string_view> items, const Label* at) override {
        menus.emplace_back(items.begin(), items.end());
        menuOwner = &owner;
        menuAt = at;
        return menuChoice;
    }
    void SetWindowLongW(Window&, std::int32_t index, std::int32_t value) override {
        styleCalls.push_back("SetWindowLongW " + std::to_string(index) + " " + std::to_string(value));
    }
    void SetLayeredWindowAttributes(Window&, Color key, std::uint8_t alpha,
                                    std::uint32_t flags) override {
        styleCalls.push_back("SetLayeredWindowAttributes " + std::to_string(key) + " " +
                             std::to_string(alpha) + " " + std::to_string(flags));
    }
    bool AnotherInstanceRunning() override { return anotherInstance; }
    // Whether the running instance was shown, and whether that came before
    // the end.
    bool runningShown = false, runningShownBeforeEnd = false;
    void ShowRunningInstance() override {
        runningShown = true;
        runningShownBeforeEnd = !ended;
    }
    void End() override { ended = true; }
};

// The loupe's window in memory. The screen it reads is a pattern that names
// each pixel: its x in the high 12 bits, its y in the low 12.
class FakeLoupe final : public Loupe {
public:
    static std::uint32_t ScreenPixel(std::int32_t x, std::int32_t y) {
        return (static_cast<std::uint32_t>(x) & 0xFFFu) << 12 | (static_cast<std::uint32_t>(y) & 0xFFFu);
    }
    int captures = 0, shows = 0, hides = 0;
    bool shown = false;
    ScreenPoint place;
    ScreenImage lastCapture, picture;
    void Capture(ScreenImage& image) override {
        ++captures;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                image.pixels[static_cast<std::size_t>(y * image.width + x)] =
                    ScreenPixel(image.origin.x + x, image.origin.y + y);
        lastCapture = image;
    }
    void Show(ScreenPoint at, const ScreenImage& p) override {
        ++shows;
        shown = true;
        place = at;
        picture = p;
    }
    void Hide() override {
        ++hides;
        shown = false;
    }
};

// The whole desktop with the program on it. Focus follows the real rule: the
// entry box's handler runs when it gains the focus, not when it has it. Every
// handler the double calls goes through Deliver, so a test can watch the
// order of events as the program sees it.
class FakePlatform {
public:
    enum class Focus { None, Panel, Text1, Combo1, Button, Overlay };

    FakeWindow Form1, Form2;
    FakeContainer Picture1;
    FakeLabel Label1, Label2, Label3, Label4, Label5, Label6, OverlayLabel1;
    FakeEntryBox Text1;
    FakeDropDown Combo1;
    FakeButton Command1, Command2, Command3, Command4, Command5;
    FakeSurface surface;  // records; unused when a real surface is given
    FakeDesktop desktop;
    FakeLoupe loupe;
    Focus focus = Focus::None;
    // Called with the handler's name before each handler the double calls.
    std::function<void(std::string_view handler)> onEvent;

    FakePlatform() : FakePlatform(nullptr) {}
    // The in-memory controls with a real surface to draw on.
    explicit FakePlatform(Surface& real) : FakePlatform(&real) {}
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

private:
    Surface& drawOn_;

public:
    Platform ui{{Form1, Picture1, Label1, Label2, Label3, Label4, Label5, Label6, Text1, Combo1,
                 Command1, Command2, Command3, Command4, Command5},
                {Form2, OverlayLabel1, drawOn_},
                desktop};
    Program program{ui};

    const Measurement& State() const { return program.State(); }

    // Start-up as an entry point runs it; false when the program ended.
    bool Start() {
        if (EndIfAnotherInstance(desktop)) return false;
        Deliver("Form1_Load", [this] { program.Form1_Load(); });
        return true;
    }

    void FocusText1() {
        if (focus == Focus::Text1) return;
        focus = Focus::Text1;
        Deliver("Text1_GotFocus", [this] { program.Text1_GotFocus(); });
    }

    // The overlay's click handler with the pointer at a screen pixel, as the
    // program runs it once it made a click of the mouse's facts: for the
    // rules of point capture at any pointer position. What a desktop reports
    // is MouseDown and the rest below.
    void Click(std::int32_t x, std::int32_t y) {
        focus = Focus::Overlay;
        desktop.cursor = {x, y};
        Deliver("Form2_Click", [this] { program.Form2_Click(); });
    }
    // The overlay's mouse as a desktop reports it: the pointer is at the
    // event's pixel while the program handles it, and a press activates the
    // overlay.
    void MouseDown(std::int16_t button, ScreenPoint at, std::int16_t shift = 0) {
        focus = Focus::Overlay;
        desktop.cursor = at;
        Deliver("Form2_MouseDown", [&] { program.Form2_MouseDown(button, shift, at); });
    }
    void MouseUp(std::int16_t button, ScreenPoint at, std::int16_t shift = 0) {
        desktop.cursor = at;
        Deliver("Form2_MouseUp", [&] { program.Form2_MouseUp(button, shift, at); });
    }
    void MouseDblClick(std::int16_t button, ScreenPoint at, std::int16_t shift = 0) {
        focus = Focus::Overlay;
        desktop.cursor = at;
        Deliver("Form2_MouseDblClick", [&] { program.Form2_MouseDblClick(button, shift, at); });
    }
    void MouseMove(std::int16_t buttons, ScreenPoint at, std::int16_t shift = 0) {
        desktop.cursor = at;
        Deliver("Form2_MouseMove", [&] { program.Form2_MouseMove(buttons, shift, at); });
    }
    // A key pressed while the overlay is active; returns the code after the
    // handler.
    std::int16_t OverlayKey(std::int16_t code, std::int16_t shift = 0, bool repeat = false) {
        focus = Focus::Overlay;
        Deliver("Form2_KeyDown", [&] { program.Form2_KeyDown(code, shift, repeat); });
        return code;
    }
    // A key pressed on the panel with the focus on `on`, a control other
    // than the entry box; returns the code after the handler.
    std::int16_t PanelKey(Focus on, std::int16_t code, std::int16_t shift = 0, bool repeat = false) {
        focus = on;
        Deliver("Form1_KeyDown", [&] { program.Form1_KeyDown(code, shift, repeat); });
        return code;
    }
    // The pointer moved over the overlay's window to a screen pixel, and
    // left it.
    void MoveTo(std::int32_t x, std::int32_t y) {
        desktop.cursor = {x, y};
        Deliver("Form2_MouseMove", [this, x, y] { program.Form2_MouseMove(0, 0, {x, y}); });
    }
    void Leave() { Deliver("Form2_MouseLeave", [this] { program.Form2_MouseLeave(); }); }
    void DoubleClick(std::int32_t x, std::int32_t y) {
        Click(x, y);
        Deliver("Form2_DblClick", [this] { program.Form2_DblClick(); });
    }

    // A press of a button; a disabled one takes no click.
    void Press(FakeButton& button) {
        if (!button.enabled) return;
        focus = Focus::Button;
        if (&button == &Command1) Deliver("Command1_Click", [this] { program.Command1_Click(); });
        if (&button == &Command2) Deliver("Command2_Click", [this] { program.Command2_Click(); });
        if (&button == &Command3) Deliver("Command3_Click", [this] { program.Command3_Click(); });
        if (&button == &Command4) Deliver("Command4_Click", [this] { program.Command4_Click(); });
        if (&button == &Command5) Deliver("Command5_Click", [this] { program.Command5_Click(); });
    }

    void SelectUnit(int index) {
        focus = Focus::Combo1;
        Combo1.SetListIndex(index);
    }

    // One keystroke in the entry box, applied as an edit box applies it.
    // Returns the code after the filter.
    std::int16_t Key(std::int16_t code) {
        FocusText1();
        Deliver("Text1_KeyPress", [&] { program.Text1_KeyPress(code); });
        EditState box{Text1.text, Text1.selStart, Text1.selLength};
        ApplyKey(box, code);
        Text1.text = box.text;
        Text1.selStart = box.selStart;
        Text1.selLength = box.selLength;
        return code;
    }
    void Type(std::string_view ascii) {
        for (char c : ascii) Key(static_cast<std::int16_t>(c));
    }
    // Text set behind the filter's back, as a paste from a menu or a drop
    // does: the caret after it.
    void Paste(std::string_view text) {
        Text1.text = text;
        Text1.selStart = Utf16Length(text);
        Text1.selLength = 0;
    }

private:
    explicit FakePlatform(Surface* real) : drawOn_(real ? *real : surface) {
        ui.loupe = &loupe;
        // The design's initial state; the frames add a caption bar and borders.
        Form1.frameWidth = Form2.frameWidth = 30;
        Form1.frameHeight = 420;
        Form2.frameHeight = 30;
        Form1.width = design::PanelClientWidth + Form1.frameWidth;
        Form1.height = design::PanelClientHeight + Form1.frameHeight;
        Form2.width = design::OverlayClientWidth + Form2.frameWidth;
        Form2.height = design::OverlayClientHeight + Form2.frameHeight;
        Form1.Made();
        Form2.Made();
        Picture1.left = static_cast<float>(design::Picture1.left);
        Picture1.width = static_cast<float>(design::Picture1.width);
        const std::pair<FakeLabel&, const design::LabelDesign&> labels[] = {
            {Label1, design::Label1}, {Label2, design::Label2}, {Label3, design::Label3},
            {Label4, design::Label4}, {Label5, design::Label5}, {Label6, design::Label6},
            {OverlayLabel1, design::OverlayLabel1}};
        for (auto& [label, d] : labels) {
            label.caption = d.text;
            label.visible = d.visible;
            label.left = static_cast<float>(d.box.left);
            label.width = static_cast<float>(d.box.width);
        }
        Command4.enabled = design::Command4.enabled;
        Text1.onFocus = [this] { FocusText1(); };
        Form1.onFocus = [this] { focus = Focus::Panel; };
        Form1.onResize = [this] { Deliver("Form1_Resize", [this] { program.Form1_Resize(); }); };
        Combo1.onSelect = [this] { Deliver("Combo1_Click", [this] { program.Combo1_Click(); }); };
    }

    template <class Handler>
    void Deliver(std::string_view name, Handler&& handler) {
        if (onEvent) onEvent(name);
        handler();
    }
};

}  // namespace varnholt::fake
