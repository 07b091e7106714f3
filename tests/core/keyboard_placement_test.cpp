// Placing points from the keyboard on the overlay: the key table, the
// pointer kept inside the client area, and Space or Return as a click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_fixture.h"
#include "overlay/keyboard_placement.h"
#include "overlay/overlay_clicks.h"

namespace varnholt {
namespace {

using test::CoreTest;

// After start-up on the double's 1920 x 1080 screen the overlay's frame
// spans x 17..1903 and y 131..1043 (in whole pixels of its twips); its
// client area lies one pixel inside.
constexpr ScreenRect Client{18, 132, 1903, 1043};
constexpr ScreenPoint Middle{900, 600};

TEST_F(CoreTest, ClientAreaIsOnePixelInsideTheFrame) {
    const ScreenRect r = OverlayClientArea(fp.Form2);
    EXPECT_EQ(r.left, Client.left);
    EXPECT_EQ(r.top, Client.top);
    EXPECT_EQ(r.right, Client.right);
    EXPECT_EQ(r.bottom, Client.bottom);
}

struct KeyCase {
    const char* name;
    std::int16_t code, shift;
    int dx, dy;  // the pointer's move
    bool taken;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyTable : public CoreTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTable, MovesThePointerOrLeavesTheKey) {
    const auto& c = GetParam();
    fp.desktop.cursor = Middle;
    const std::int16_t after = fp.OverlayKey(c.code, c.shift);
    EXPECT_EQ(after, c.taken ? 0 : c.code);
    EXPECT_EQ(fp.desktop.cursor, (ScreenPoint{Middle.x + c.dx, Middle.y + c.dy}));
    // A key that is not an arrow never moves the pointer, not even in place.
    EXPECT_EQ(fp.desktop.cursorSets.size(), c.dx != 0 || c.dy != 0 ? 1u : 0u);
    EXPECT_EQ(State().ScaleCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTable,
    ::testing::Values(KeyCase{"Left", KeyLeft, 0, -1, 0, true}, KeyCase{"Right", KeyRight, 0, 1, 0, true},
                      KeyCase{"Up", KeyUp, 0, 0, -1, true}, KeyCase{"Down", KeyDown, 0, 0, 1, true},
                      KeyCase{"ShiftLeft", KeyLeft, ShiftMask, -10, 0, true},
                      KeyCase{"ShiftRight", KeyRight, ShiftMask, 10, 0, true},
                      KeyCase{"ShiftUp", KeyUp, ShiftMask, 0, -10, true},
                      KeyCase{"ShiftDown", KeyDown, ShiftMask, 0, 10, true},
                      KeyCase{"CtrlLeft", KeyLeft, CtrlMask, 0, 0, false},
                      KeyCase{"AltRight", KeyRight, AltMask, 0, 0, false},
                      KeyCase{"ShiftCtrlDown", KeyDown, ShiftMask | CtrlMask, 0, 0, false},
                      KeyCase{"CtrlSpace", KeySpace, CtrlMask, 0, 0, false},
                      KeyCase{"Escape", 27, 0, 0, 0, false}, KeyCase{"Tab", 9, 0, 0, 0, false},
                      KeyCase{"LetterA", 65, 0, 0, 0, false}, KeyCase{"Home", 36, 0, 0, 0, false},
                      KeyCase{"Numpad4", 100, 0, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClampCase {
    const char* name;
    ScreenPoint from;
    std::int16_t code, shift;
    ScreenPoint to;
};

void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }

class ClampTable : public CoreTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ClampTable, ThePointerStaysInTheClientArea) {
    const auto& c = GetParam();
    fp.desktop.cursor = c.from;
    EXPECT_EQ(fp.OverlayKey(c.code, c.shift), 0);
    EXPECT_EQ(fp.desktop.cursor, c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, ClampTable,
    ::testing::Values(
        ClampCase{"TenLeftFromThreeIn", {Client.left + 3, 600}, KeyLeft, ShiftMask, {Client.left, 600}},
        ClampCase{"LeftAtTheLeftEdge", {Client.left, 600}, KeyLeft, 0, {Client.left, 600}},
        ClampCase{"RightAtTheRightEdge", {Client.right - 1, 600}, KeyRight, 0, {Client.right - 1, 600}},
        ClampCase{"TenRightFromFiveIn", {Client.right - 5, 600}, KeyRight, ShiftMask, {Client.right - 1, 600}},
        ClampCase{"UpAtTheTop", {900, Client.top}, KeyUp, 0, {900, Client.top}},
        ClampCase{"TenDownNearTheBottom", {900, Client.bottom - 2}, KeyDown, ShiftMask, {900, Client.bottom - 1}},
        // A pointer outside the overlay comes onto its nearest client pixel.
        ClampCase{"FromTheScreenCorner", {0, 0}, KeyRight, 0, {Client.left, Client.top}},
        ClampCase{"FromAbove", {900, 20}, KeyDown, 0, {900, Client.top}},
        ClampCase{"FromFarOutside", {INT32_MAX, INT32_MIN}, KeyLeft, 0, {Client.right - 1, Client.top}}),
    [](const auto& info) { return std::string(info.param.name); });

// Everything a click leaves behind, as text, to compare a keyboard run
// with a mouse run.
std::vector<std::string> Outcome(const fake::FakePlatform& fp) {
    std::vector<std::string> out;
    for (const auto& c : fp.surface.calls) out.push_back(test::Describe(c));
    const Measurement& m = fp.State();
    out.push_back("counts " + std::to_string(m.ScaleCount) + " " + std::to_string(m.RouteCount));
    out.push_back("cursor " + std::to_string(m.CursorPos.x) + "," + std::to_string(m.CursorPos.y));
    for (const fake::FakeLabel* l : {&fp.Label2, &fp.Label5, &fp.OverlayLabel1})
        out.push_back(l->caption + (l->visible ? "" : " hidden"));
    out.push_back("text1 back " + std::to_string(fp.Text1.back));
    out.push_back(std::string("command4 ") + (fp.Command4.enabled ? "on" : "off"));
    out.push_back("focus " + std::to_string(static_cast<int>(fp.focus)));
    return out;
}

// Steps of a measurement: a point to take, or a text to paste in the box.
struct Step {
    ScreenPoint at;
    const char* text = nullptr;
};

// The same points through the mouse and through the keyboard: arrows from
// wherever the pointer is (ten at a time, then ones), then Space or Return.
TEST(KeyboardPlacement, TakesTheSamePointsAsTheMouse) {
    const std::vector<Step> steps = {
        {{400, 600}},            // first end of the scale, with an empty box
        {{400, 600}},            // the same pixel: ignored
        {{600, 600}},            // second end: the box is empty, so the entry prompt
        {{500, 700}},            // refused: no scale text
        {{0, 0}, "250"},
        {{500, 700}}, {{600, 800}}, {{600, 800}}, {{713, 786}},
    };
    fake::FakePlatform mouse, keys;
    ASSERT_TRUE(mouse.Start());
    ASSERT_TRUE(keys.Start());
    keys.desktop.cursor = Middle;
    int n = 0;
    for (const Step& s : steps) {
        if (s.text) {
            mouse.Paste(s.text);
            keys.Paste(s.text);
            continue;
        }
        mouse.Click(s.at.x, s.at.y);
        auto walk = [&](std::int32_t& pos, std::int32_t target, std::int16_t less, std::int16_t more) {
            while (pos != target) {
                const std::int32_t d = target - pos;
                const std::int16_t shift = (d >= 10 || d <= -10) ? ShiftMask : 0;
                EXPECT_EQ(keys.OverlayKey(d < 0 ? less : more, shift), 0);
            }
        };
        walk(keys.desktop.cursor.x, s.at.x, KeyLeft, KeyRight);
        walk(keys.desktop.cursor.y, s.at.y, KeyUp, KeyDown);
        EXPECT_EQ(keys.OverlayKey(n++ % 2 ? KeyReturn : KeySpace), 0);
        EXPECT_EQ(Outcome(keys), Outcome(mouse)) << "after the point at " << s.at.x << "," << s.at.y;
    }
    EXPECT_EQ(keys.State().RouteCount, 4);
    EXPECT_EQ(keys.Label2.caption, mouse.Label2.caption);
}

// A press where a click would reach no handler takes no point and samples
// no cursor position: inside the visible prompt's box (client y 160..272,
// the full width), or off the client area.
TEST_F(CoreTest, SpaceWhereAClickReachesNoHandlerTakesNoPoint) {
    const ScreenPoint inPrompt{900, Client.top + 160}, lastPromptRow{900, Client.top + 272},
        belowPrompt{900, Client.top + 273}, abovePrompt{900, Client.top + 159};
    for (ScreenPoint p : {inPrompt, lastPromptRow, ScreenPoint{Client.left, Client.top + 200},
                          ScreenPoint{Client.right - 1, Client.top + 200}, ScreenPoint{Client.left - 1, 600},
                          ScreenPoint{900, Client.bottom}, ScreenPoint{5, 5}}) {
        fp.desktop.cursor = p;
        EXPECT_EQ(fp.OverlayKey(KeySpace), 0);
        EXPECT_EQ(State().ScaleCount, 0) << p.x << "," << p.y;
        EXPECT_EQ(State().CursorPos, ScreenPoint{}) << p.x << "," << p.y;
    }
    EXPECT_TRUE(fp.surface.calls.empty());

    for (ScreenPoint p : {belowPrompt, abovePrompt}) {
        fp.desktop.cursor = p;
        fp.OverlayKey(KeyReturn);
    }
    EXPECT_EQ(State().ScaleCount, 2);
}

TEST_F(CoreTest, OnceThePromptHidesItsBoxTakesKeyPoints) {
    SetScale("1");
    ASSERT_FALSE(fp.OverlayLabel1.visible);
    fp.desktop.cursor = {900, Client.top + 200};
    fp.OverlayKey(KeySpace);
    EXPECT_EQ(State().RouteCount, 1);
    EXPECT_EQ(State().CursorPos, (ScreenPoint{900, Client.top + 200}));
}

// A held key: one press, then the desktop's auto-repeats. Space and Return
// take their one point and let the repeats go by, taken but idle; an arrow
// keeps moving the pointer.
TEST_F(CoreTest, AHeldKeyIsOnePressForPointsAndKeepsMovingForArrows) {
    SetScale("1");
    auto hold = [&](std::int16_t key, std::int16_t shift, int repeats) {
        EXPECT_EQ(fp.OverlayKey(key, shift), 0);
        for (int i = 0; i < repeats; ++i) EXPECT_EQ(fp.OverlayKey(key, shift, true), 0) << key;
    };
    fp.desktop.cursor = Middle;
    hold(KeySpace, 0, 29);
    EXPECT_EQ(State().RouteCount, 1);
    EXPECT_FALSE(fp.Command4.enabled);
    hold(KeyRight, ShiftMask, 4);
    EXPECT_EQ(fp.desktop.cursor, (ScreenPoint{Middle.x + 50, Middle.y}));
    hold(KeyReturn, 0, 29);
    EXPECT_EQ(State().RouteCount, 2);
    EXPECT_EQ(fp.Label2.caption, "0.5");
    // One press of Back takes the held key's point back.
    fp.Press(fp.Command1);
    EXPECT_EQ(State().RouteCount, 1);
}

}  // namespace
}  // namespace varnholt
