// The overlay's clicks and double clicks, made by the program of the mouse's
// facts as the desktops report them: presses, releases, the second press of
// a double click, and moves, each at its screen pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_fixture.h"

namespace varnholt {
namespace {

using Focus = fake::FakePlatform::Focus;

// On the double's 1920 x 1080 screen the overlay's client area is x 18..1902,
// y 132..1042; its prompt's box, while visible, rows 292..404.
constexpr ScreenPoint On{500, 600}, Near{520, 610}, OnPrompt{500, 300}, OnFrame{17, 600}, OnPanel{800, 60};

struct Fact {
    enum Kind { Down, Up, Double, Move } kind;
    std::int16_t button;
    ScreenPoint at;
};

void Report(fake::FakePlatform& fp, const std::vector<Fact>& facts) {
    for (const Fact& f : facts) {
        switch (f.kind) {
        case Fact::Down: fp.MouseDown(f.button, f.at); break;
        case Fact::Up: fp.MouseUp(f.button, f.at); break;
        case Fact::Double: fp.MouseDblClick(f.button, f.at); break;
        case Fact::Move: fp.MouseMove(f.button, f.at); break;
        }
    }
}

Fact Down(ScreenPoint at, std::int16_t button = LeftButton) { return {Fact::Down, button, at}; }
Fact Up(ScreenPoint at, std::int16_t button = LeftButton) { return {Fact::Up, button, at}; }
Fact Double(ScreenPoint at, std::int16_t button = LeftButton) { return {Fact::Double, button, at}; }
Fact Move(ScreenPoint at, std::int16_t buttons = 0) { return {Fact::Move, buttons, at}; }

// The clicks show as scale points (up to two, on distinct pixels, with an
// empty entry box), the double click as the focus handed to the panel.
struct GestureCase {
    const char* name;
    bool promptVisible;
    std::vector<Fact> facts;
    std::vector<ScreenPoint> clicks;
    bool doubleClick;
    friend void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.name; }
};

// Counts the double clicks by the focus they hand to the panel.
class MouseTest : public test::CoreTest {
protected:
    int panelFocused = 0;
    void SetUp() override {
        test::CoreTest::SetUp();
        fp.Form1.onFocus = [this] {
            fp.focus = Focus::Panel;
            ++panelFocused;
        };
    }
    std::vector<ScreenPoint> ScaleTaken() const {
        return {State().ScalePoints.begin(), State().ScalePoints.begin() + State().ScaleCount};
    }
};

class Gestures : public MouseTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(Gestures, MakeTheClicksAndDoubleClicksOfTheTable) {
    const GestureCase& c = GetParam();
    fp.OverlayLabel1.visible = c.promptVisible;
    Report(fp, c.facts);
    EXPECT_EQ(ScaleTaken(), c.clicks);
    EXPECT_EQ(panelFocused, c.doubleClick ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Gestures,
    ::testing::Values(
        GestureCase{"PressAndRelease", true, {Down(On), Up(On)}, {On}, false},
        // The point is the pointer's at the release.
        GestureCase{"ReleasedElsewhereOnTheSurface", true, {Down(On), Move(Near, LeftButton), Up(Near)}, {Near}, false},
        GestureCase{"ReleasedOffTheWindow", true, {Down(On), Up(OnPanel)}, {}, false},
        GestureCase{"ReleasedOnTheVisiblePrompt", true, {Down(On), Up(OnPrompt)}, {}, false},
        GestureCase{"PressedOnTheVisiblePrompt", true, {Down(OnPrompt), Up(On)}, {}, false},
        GestureCase{"OnTheVisiblePrompt", true, {Down(OnPrompt), Up(OnPrompt)}, {}, false},
        GestureCase{"OnTheHiddenPrompt", false, {Down(OnPrompt), Up(OnPrompt)}, {OnPrompt}, false},
        GestureCase{"OnTheFrame", true, {Down(OnFrame), Up(OnFrame)}, {}, false},
        GestureCase{"ReleaseWithoutItsPress", true, {Move(On), Up(On)}, {}, false},
        // A press taken by the prompt ends the press before it.
        GestureCase{"PressAgainOnThePrompt", true, {Down(On), Down(OnPrompt), Up(On)}, {}, false},
        GestureCase{"OtherButtons", true,
                    {Down(On, RightButton), Up(On, RightButton), Down(On, MiddleButton), Up(On, MiddleButton),
                     Double(On, RightButton), Up(On, RightButton)},
                    {}, false},
        GestureCase{"OtherButtonDuringThePress", true,
                    {Down(On), Down(Near, RightButton), Up(Near, RightButton), Up(On)}, {On}, false},
        GestureCase{"TwoClicks", true, {Down(On), Up(On), Move(Near), Down(Near), Up(Near)}, {On, Near}, false},
        // The second press of a double click stands in for the second click.
        GestureCase{"DoubleClick", true, {Down(On), Up(On), Double(On), Up(On)}, {On}, true},
        // As a desktop that reports the second press as a press as well.
        GestureCase{"DoubleClickAfterAPress", true, {Down(On), Up(On), Down(On), Double(On), Up(On)}, {On}, true},
        GestureCase{"DoubleClickOnTheVisiblePrompt", true,
                    {Down(OnPrompt), Up(OnPrompt), Double(OnPrompt), Up(OnPrompt)}, {}, false},
        GestureCase{"SecondPressOnTheVisiblePrompt", true, {Down(On), Up(On), Double(OnPrompt), Up(OnPrompt)},
                    {On}, false},
        GestureCase{"DoubleClickOffTheWindow", true, {Double(OnPanel)}, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// What each real desktop reported for the same gestures, logged from its
// backend (Xvfb at 1920 x 1080; the Win32 program under Wine): a click on
// the surface, a double click, a click on the visible prompt, one on the
// overlay's frame (which neither reports), and a press on the surface
// released over the panel.
struct Recording {
    const char* desktop;
    std::vector<Fact> facts;
    friend void PrintTo(const Recording& r, std::ostream* os) { *os << r.desktop; }
};

class RecordedClicks : public MouseTest, public ::testing::WithParamInterface<Recording> {};

// Two scale points with an empty entry box, then the double click; the
// clicks on the prompt and off the window take nothing, or the entry box
// would turn red, refusing a route point.
TEST_P(RecordedClicks, MakesTwoClicksAndTheDoubleClick) {
    Report(fp, GetParam().facts);
    EXPECT_EQ(ScaleTaken(), (std::vector<ScreenPoint>{{500, 600}, {700, 650}}));
    EXPECT_EQ(panelFocused, 1);
    EXPECT_EQ(fp.Text1.back, SystemWindowColor);
    EXPECT_EQ(State().CursorPos, (ScreenPoint{700, 650}));
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, RecordedClicks,
    ::testing::Values(
        Recording{"Qt",
                  {Move({500, 600}), Down({500, 600}), Up({500, 600}), Move({700, 650}), Down({700, 650}),
                   Up({700, 650}), Double({700, 650}), Up({700, 650}), Move({500, 300}), Down({500, 300}),
                   Up({500, 300}), Move({800, 700}), Down({800, 700}), Move({800, 60}, LeftButton),
                   Up({800, 60})}},
        // Wine reports the pointer's place as the overlay appears under it.
        Recording{"Win32",
                  {Move({960, 540}), Move({500, 600}), Down({500, 600}), Up({500, 600}), Move({700, 650}),
                   Down({700, 650}), Up({700, 650}), Double({700, 650}), Up({700, 650}), Move({500, 300}),
                   Down({500, 300}), Up({500, 300}), Move({800, 700}), Down({800, 700}),
                   Move({800, 60}, LeftButton), Up({800, 60})}}),
    [](const auto& info) { return std::string(info.param.desktop); });

}  // namespace
}  // namespace varnholt
