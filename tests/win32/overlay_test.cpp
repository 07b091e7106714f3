// The real overlay window: its prompt label lies over the marks, and what
// the window shows is the surface with the prompt's letters on top.
#include "platform/win32/win.h"

#include <oleacc.h>

#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/control_ids.h"
#include "platform/win32/desktop.h"
#include "platform/win32/forms.h"
#include "recording_events.h"
#include "window_pixels.h"

namespace varnholt::win32 {
namespace {

// What the window shows, children included, as 0x00BBGGRR.
class Shown {
public:
    explicit Shown(HWND hwnd) : shown_(hwnd, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN) {}
    Color At(int x, int y) const {
        const std::uint32_t p = shown_.At(x, y);
        return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
    }

private:
    ClientPixels shown_;
};

class OverlayTest : public testing::Test {
protected:
    Fonts fonts;
    Win32Desktop desktop;
    Forms forms{GetModuleHandleW(nullptr), fonts, desktop};
    OverlayWindow& overlay = *forms.Form2;
    Win32Label& prompt = *forms.OverlayLabel1;
    DibSurface& surface = overlay.Surface();

    RecordingEvents events;

    void SetUp() override {
        forms.Connect(events);
        ShowWindow(overlay.Handle(), SW_SHOWNA);
    }
    void Mouse(UINT msg, int x, int y) { SendMessageW(overlay.Handle(), msg, 0, MAKELPARAM(x, y)); }

    // Bars of marks across the prompt's box, every sixth row.
    void DrawBarsUnderThePrompt() {
        for (float y = 160; y < 273; y += 6)
            surface.Line({0.0f, y}, {860.0f, y}, MarkColor);
    }

    // Every pixel of the box that is not a letter shows the surface.
    int LetterPixels(const Shown& shown) {
        int letters = 0;
        for (int y = 160; y < 273; ++y)
            for (int x = 48; x < 48 + 769; ++x) {
                const Color c = shown.At(x, y);
                if (c == surface.Pixel(x, y)) continue;
                EXPECT_EQ(c, MarkColor) << x << "," << y;
                ++letters;
            }
        return letters;
    }
};

TEST_F(OverlayTest, PromptLettersCoverTheMarksAndTheRestShowsThem) {
    DrawBarsUnderThePrompt();
    const Shown shown(overlay.Handle());
    const int letters = LetterPixels(shown);
    EXPECT_GT(letters, 2000);  // 22 letters of 36 pt bold
    // The letters are the marks' red too: under them and between them,
    // every pixel of a bar still shows.
    int barsLost = 0;
    for (int y = 160; y < 273; y += 6)
        for (int x = 48; x < 48 + 769; ++x) barsLost += shown.At(x, y) != MarkColor;
    EXPECT_EQ(barsLost, 0);
}

TEST_F(OverlayTest, HiddenOrEmptyPromptShowsTheMarksUnchanged) {
    DrawBarsUnderThePrompt();
    struct Case { const char* what; void (*change)(Win32Label&); };
    const Case cases[] = {
        {"hidden", [](Win32Label& l) { l.SetVisible(false); }},
        {"no text", [](Win32Label& l) { l.SetCaption(""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompt.SetCaption("地図上のスケールの両端をクリックしてください");
        prompt.SetVisible(true);
        c.change(prompt);
        EXPECT_EQ(LetterPixels(Shown(overlay.Handle())), 0);
    }
}

TEST_F(OverlayTest, PromptIsARealStaticWithItsText) {
    HWND label = GetDlgItem(overlay.Handle(), IdOverlayLabel1);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(WindowText(label), L"地図上のスケールの両端をクリックしてください");
    prompt.SetCaption("スケールの基準距離を入力してください");
    EXPECT_EQ(WindowText(label), L"スケールの基準距離を入力してください");
    EXPECT_EQ(prompt.Caption(), "スケールの基準距離を入力してください");
    // The overlay's label counts in the overlay's pixels.
    EXPECT_EQ(prompt.Left(), 48.0f);
    EXPECT_EQ(prompt.Width(), 769.0f);
    prompt.SetWidth(1000.0f);
    prompt.SetLeft(0.0f);
    EXPECT_EQ(prompt.Left(), 0.0f);
    EXPECT_EQ(prompt.Width(), 1000.0f);
}

TEST_F(OverlayTest, WindowHasAOnePixelFrameAndNoTitle) {
    const LONG style = GetWindowLongW(overlay.Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_TRUE(style & WS_BORDER);
    EXPECT_FALSE(style & WS_CAPTION & ~WS_BORDER);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_TRUE(GetClassLongW(overlay.Handle(), GCL_STYLE) & CS_DBLCLKS);
    RECT outer{}, client{};
    GetWindowRect(overlay.Handle(), &outer);
    GetClientRect(overlay.Handle(), &client);
    EXPECT_EQ(client.right, 861);
    EXPECT_EQ(client.bottom, 597);
    EXPECT_EQ(outer.right - outer.left, 863);
    EXPECT_EQ(WindowText(overlay.Handle()), L"");
}

// Each button message reaches the core as it came, at its screen pixel, the
// release off the window too; the primary button's press holds the mouse
// until its release.
TEST_F(OverlayTest, ButtonMessagesReachTheCoreAtTheirScreenPoints) {
    const auto screen = [&](int x, int y) {
        POINT p{x, y};
        ClientToScreen(overlay.Handle(), &p);
        return ScreenPoint{p.x, p.y};
    };
    Mouse(WM_LBUTTONDOWN, 400, 400);
    EXPECT_EQ(GetCapture(), overlay.Handle());
    Mouse(WM_LBUTTONUP, -5, 400);
    EXPECT_EQ(GetCapture(), nullptr);
    Mouse(WM_LBUTTONDBLCLK, 401, 399);
    Mouse(WM_RBUTTONDOWN, 10, 20);
    Mouse(WM_RBUTTONUP, 10, 20);
    Mouse(WM_MBUTTONDBLCLK, 30, 40);
    const std::vector<RecordingEvents::Mouse> expected{
        {"down", LeftButton, screen(400, 400)},    {"up", LeftButton, screen(-5, 400)},
        {"double", LeftButton, screen(401, 399)},  {"down", RightButton, screen(10, 20)},
        {"up", RightButton, screen(10, 20)},       {"double", MiddleButton, screen(30, 40)}};
    EXPECT_EQ(events.mouse, expected);
}

// The prompt is transparent to the hit test: the overlay hears the mouse
// over it, and the core decides what the prompt takes.
TEST_F(OverlayTest, PromptLetsTheMouseThroughToTheOverlay) {
    EXPECT_EQ(SendMessageW(GetDlgItem(overlay.Handle(), IdOverlayLabel1), WM_NCHITTEST, 0, MAKELPARAM(300, 300)),
              HTTRANSPARENT);
}

// Every move over the overlay reaches the core at its screen pixel, with
// the buttons held.
TEST_F(OverlayTest, MovesReachTheCoreAtTheirScreenPoints) {
    const auto screen = [&](int x, int y) {
        POINT p{x, y};
        ClientToScreen(overlay.Handle(), &p);
        return ScreenPoint{p.x, p.y};
    };
    SendMessageW(overlay.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(400, 400));
    SendMessageW(overlay.Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, 200));
    SendMessageW(overlay.Handle(), WM_MOUSEMOVE, MK_RBUTTON | MK_MBUTTON, MAKELPARAM(-3, 7));
    ASSERT_EQ(events.moves.size(), 3u);
    EXPECT_EQ(events.moves[0].first, 0);
    EXPECT_EQ(events.moves[0].second, screen(400, 400));
    EXPECT_EQ(events.moves[1].first, LeftButton);
    EXPECT_EQ(events.moves[1].second, screen(20, 200));
    EXPECT_EQ(events.moves[2].first, RightButton | MiddleButton);
    EXPECT_EQ(events.moves[2].second, screen(-3, 7));
}

// Drawing asks the window to repaint the pixels it changed, the prompt over
// them included, until the window has painted them.
TEST_F(OverlayTest, DrawingAsksForTheRepaintOfWhatItChanged) {
    HWND label = GetDlgItem(overlay.Handle(), IdOverlayLabel1);
    UpdateWindow(overlay.Handle());
    RECT r{};
    ASSERT_FALSE(GetUpdateRect(overlay.Handle(), &r, FALSE));
    surface.Circle({400.0f, 400.0f}, 2.0f, MarkColor);
    ASSERT_TRUE(GetUpdateRect(overlay.Handle(), &r, FALSE));
    EXPECT_TRUE(r.left <= 398 && r.top <= 398 && r.right >= 403 && r.bottom >= 403);
    UpdateWindow(overlay.Handle());
    EXPECT_FALSE(GetUpdateRect(overlay.Handle(), &r, FALSE));
    // Drawn again as it is, as every redraw of all marks does: nothing changed.
    surface.Circle({400.0f, 400.0f}, 2.0f, MarkColor);
    surface.Line({398.0f, 400.0f}, {402.0f, 400.0f}, MarkColor);
    EXPECT_FALSE(GetUpdateRect(overlay.Handle(), &r, FALSE));
    surface.Line({400.0f, 400.0f}, {400.0f, 430.0f}, MarkColor);
    ASSERT_TRUE(GetUpdateRect(overlay.Handle(), &r, FALSE));
    EXPECT_TRUE(r.left <= 400 && r.top <= 403 && r.right >= 401 && r.bottom >= 431);
    UpdateWindow(overlay.Handle());
    surface.Line({100.0f, 200.0f}, {120.0f, 200.0f}, MarkColor);  // under the prompt
    EXPECT_TRUE(GetUpdateRect(overlay.Handle(), &r, FALSE));
    EXPECT_TRUE(GetUpdateRect(label, &r, FALSE));
    RedrawWindow(overlay.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_FALSE(GetUpdateRect(label, &r, FALSE));
}

// Shown again by the program, the overlay comes back in the normal state,
// at its place, even when it was minimised on its own.
TEST_F(OverlayTest, ShownAgainItIsNeverLeftMinimised) {
    overlay.SetLeft(255.0f);
    overlay.SetTop(1965.0f);
    RECT placed{};
    GetWindowRect(overlay.Handle(), &placed);
    ShowWindow(overlay.Handle(), SW_SHOWMINNOACTIVE);
    ASSERT_TRUE(IsIconic(overlay.Handle()));
    overlay.SetVisible(false);
    overlay.SetVisible(true);
    EXPECT_FALSE(IsIconic(overlay.Handle()));
    EXPECT_TRUE(IsWindowVisible(overlay.Handle()));
    EXPECT_EQ(overlay.State(), WindowState::Normal);
    RECT shown{};
    GetWindowRect(overlay.Handle(), &shown);
    EXPECT_TRUE(EqualRect(&placed, &shown)) << shown.left << "," << shown.top << " for " << placed.left << ","
                                            << placed.top;
}

// Held, showing is only noted; the window is mapped once, on release.
TEST_F(OverlayTest, HeldShowingWaitsForTheRelease) {
    ShowWindow(overlay.Handle(), SW_HIDE);
    overlay.HoldShowing();
    overlay.Show();
    EXPECT_TRUE(overlay.Visible());
    EXPECT_FALSE(IsWindowVisible(overlay.Handle()));
    overlay.SetLeft(300.0f);
    EXPECT_FALSE(IsWindowVisible(overlay.Handle()));
    overlay.ReleaseShowing();
    EXPECT_TRUE(IsWindowVisible(overlay.Handle()));
    overlay.HoldShowing();
    overlay.SetVisible(false);
    overlay.ReleaseShowing();
    EXPECT_TRUE(IsWindowVisible(overlay.Handle()));  // hidden while held is only noted too
}

TEST_F(OverlayTest, HasItsAccessibleName) {
    if (!AnnotationsKept()) GTEST_SKIP() << "the system's annotation service keeps no names (Wine's is a stub)";
    EXPECT_EQ(AccessibleName(overlay.Handle()), L"計測オーバーレイ");
}

TEST_F(OverlayTest, CloseIsAskedOfTheCoreButUnloadIsNot) {
    HWND hwnd = overlay.Handle();
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(events["Form2_QueryUnload"], 1);
    EXPECT_TRUE(IsWindow(hwnd));
    overlay.Close();
    EXPECT_EQ(events["Form2_QueryUnload"], 1);
    EXPECT_FALSE(IsWindow(hwnd));
}

}  // namespace
}  // namespace varnholt::win32
