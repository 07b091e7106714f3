// Letting the map move beneath the overlay and following it: each way in
// and out, the match accepted, corrected or refused, a zoom from two
// clicks, and the commands and the panel's minimise during the move.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "map_views.h"
#include "model/distance.h"
#include "overlay/keyboard_placement.h"
#include "overlay/map_move.h"

namespace varnholt {
namespace {

using test::CoreTest;
using test::GreyMap;
using test::View;

// The style calls as the desktop records them. WsExTransparent on a layered window lets mouse
// input fall through to the window below; the two texts differ by that flag alone.
const std::string Through = "SetWindowLongW -20 " + std::to_string(WsExLayered | WsExTransparent);
const std::string Opaque = "SetWindowLongW -20 " + std::to_string(WsExLayered);

ScreenPoint Plus(ScreenPoint p, int dx, int dy) { return {p.x + dx, p.y + dy}; }

// Plays the map beneath the overlay by drawing the committed map into the screen image the program
// reads. A typical run is Measure, start the move, PanMap, return, then accept or correct the
// match. PanMap comes between start and return, or there is no movement to find.
class MapMoveTest : public CoreTest {
protected:
    GreyMap map = test::CommittedMap();
    View view;  // the map as the screen shows it now

    void SetUp() override {
        CoreTest::SetUp();
        ASSERT_FALSE(map.v.empty());
        view.left = 120, view.top = 60;
        Show();
    }
    // The screen shows the map as `view` places it, the marks on it.
    void Show() {
        // Marks go on a copy, so view stays the map's position alone. The image is a snapshot:
        // points placed later are missing from it until the next Show or PanMap.
        View v = view;
        for (std::int32_t i = 0; i < State().ScaleCount; ++i) v.marks.push_back(State().ScalePoints[static_cast<std::size_t>(i)]);
        for (std::int32_t i = 0; i < State().RouteCount; ++i) v.marks.push_back(State().RoutePoints[static_cast<std::size_t>(i)]);
        fp.screen.image = test::Screen(map, v);
    }
    // The user moves the map so that what lay at a screen pixel lies dx, dy
    // further; the marks stay where they were.
    void PanMap(int dx, int dy) {
        const std::vector<ScreenPoint> marksWere = MarkPlaces();
        // Moving the map right means the screen looks further left on it. With left 120 and dx 37,
        // left becomes 83, and the map's column 220, which was at screen x 100, is now at 137.
        view.left -= dx, view.top -= dy;
        View v = view;
        v.marks = marksWere;
        fp.screen.image = test::Screen(map, v);
    }
    std::vector<ScreenPoint> MarkPlaces() const {
        std::vector<ScreenPoint> out;
        for (std::int32_t i = 0; i < State().ScaleCount; ++i) out.push_back(State().ScalePoints[static_cast<std::size_t>(i)]);
        for (std::int32_t i = 0; i < State().RouteCount; ++i) out.push_back(State().RoutePoints[static_cast<std::size_t>(i)]);
        return out;
    }
    std::vector<ScreenPoint> Moved(std::vector<ScreenPoint> v, int dx, int dy) const {
        for (ScreenPoint& p : v) p = Plus(p, dx, dy);
        return v;
    }
    // The bar is 100 pixels long and stands for 1. The four points end at (90, 100) with legs of
    // 50, 60 and 60 pixels, so the route reads 170 / 100 = 1.7.
    void Measure() {
        SetScale();
        AddRoute(4);
    }
    void Key(std::int16_t code, bool repeat = false) { fp.OverlayKey(code, 0, repeat); }
};

// Each way in and each way out, with what the desktop is asked for.
struct Way {
    const char* name;
    std::function<void(fake::FakePlatform&)> in, out;
};
void PrintTo(const Way& w, std::ostream* os) { *os << w.name; }

class WaysInAndOut : public MapMoveTest, public testing::WithParamInterface<Way> {};

TEST_P(WaysInAndOut, LetInputThroughForTheMoveAndTakeItBackAfter) {
    Measure();
    const Measurement was = State();
    fp.desktop.styleCalls.clear();
    GetParam().in(fp);
    EXPECT_TRUE(MapMoving(fp.program.CoreOf()));
    EXPECT_EQ(fp.desktop.styleCalls, std::vector<std::string>{Through});
    // F9 is held as a hotkey only while the map moves, because the overlay then lets input through
    // to what lies below it.
    EXPECT_EQ(fp.hotkey.held, KeyF9);
    EXPECT_EQ(fp.Label5.caption, MovePrompt);
    // A click that still reached the overlay places nothing.
    fp.Click(300, 200);
    EXPECT_EQ(State().RouteCount, 4);

    PanMap(37, -21);
    GetParam().out(fp);
    EXPECT_EQ(fp.desktop.styleCalls, (std::vector<std::string>{Through, Opaque}));
    EXPECT_EQ(fp.hotkey.held, 0);
    EXPECT_EQ(fp.Label5.caption, ConfirmPrompt);
    Key(KeyReturn);
    EXPECT_EQ(fp.Label5.caption, PointPrompt);
    // Accepting moves route and scale together: the last point goes from (90, 100) to (127, 79),
    // the first scale end from (100, 100) to (137, 79).
    EXPECT_EQ(State().RoutePoints[3], Plus(was.RoutePoints[3], 37, -21));
    EXPECT_EQ(State().ScalePoints[0], Plus(was.ScalePoints[0], 37, -21));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WaysInAndOut,
    testing::Values(
        Way{"F9ThenHotkey", [](auto& f) { f.OverlayKey(KeyF9); }, [](auto& f) { f.hotkey.Press(); }},
        Way{"F9ThenPrompt", [](auto& f) { f.OverlayKey(KeyF9); }, [](auto& f) { f.ClickPrompt(); }},
        Way{"MiddleButtonThenHotkey", [](auto& f) { f.ButtonUp(MiddleButton, 300, 200); },
            [](auto& f) { f.hotkey.Press(); }},
        Way{"MiddleButtonThenF9OnTheOverlay", [](auto& f) { f.ButtonUp(MiddleButton, 300, 200); },
            [](auto& f) { f.OverlayKey(KeyF9); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapMoveTest, OtherButtonsAndModifiedF9LeaveTheOverlayAsItWas) {
    Measure();
    fp.desktop.styleCalls.clear();
    fp.ButtonUp(RightButton, 300, 200);
    // OverlayKey gives back the key code when the overlay leaves a key alone, and 0 when it takes
    // it. An F9 repeat is left alone, so holding the key does not start the move.
    EXPECT_EQ(fp.OverlayKey(KeyF9, ShiftMask), KeyF9);
    EXPECT_EQ(fp.OverlayKey(KeyF9, 0, true), KeyF9);
    EXPECT_FALSE(MapMoving(fp.program.CoreOf()));
    EXPECT_TRUE(fp.desktop.styleCalls.empty());
    EXPECT_EQ(fp.hotkey.held, 0);
    // The return's ways do nothing out of the mode.
    fp.ClickPrompt();
    EXPECT_EQ(fp.Label5.caption, PointPrompt);
    EXPECT_EQ(fp.screen.reads, 0);
}

TEST_F(MapMoveTest, ADesktopWithoutAHotkeyKeepsTheOverlayTakingClicks) {
    Measure();
    // The hotkey is a way back while clicks pass through. Without it the move does not start at
    // all: the style stays as it was and F9 is not taken.
    fp.ui.hotkey = nullptr;
    fp.desktop.styleCalls.clear();
    EXPECT_EQ(fp.OverlayKey(KeyF9), KeyF9);
    fp.ButtonUp(MiddleButton, 300, 200);
    EXPECT_FALSE(MapMoving(fp.program.CoreOf()));
    EXPECT_TRUE(fp.desktop.styleCalls.empty());
    EXPECT_EQ(fp.Label5.caption, PointPrompt);
}

// What the user does on return, for a map moved by 37, -21.
struct Answer {
    const char* name;
    bool blank;        // the map has nothing to follow there
    bool readable;     // the desktop lets the screen be read
    const char* prompt;  // asked on return
    // shownLast is the last route point as it stands after the return: (127, 79) when a match was
    // found, still (90, 100) when it was refused or the screen could not be read. The clicks below
    // are relative to it.
    std::function<void(fake::FakePlatform&, ScreenPoint shownLast)> act;
    int dx, dy;        // how far the points moved in the end
};
void PrintTo(const Answer& a, std::ostream* os) { *os << a.name; }

class OnReturn : public MapMoveTest, public testing::WithParamInterface<Answer> {};

TEST_P(OnReturn, ThePointsFollowWhatTheUserTook) {
    const Answer& c = GetParam();
    // One grey all over leaves no detail to match. Show has to draw again afterwards, because
    // SetUp has already put the real map on the screen.
    if (c.blank) map.v.assign(map.v.size(), 128);
    fp.screen.readable = c.readable;
    Show();
    Measure();
    const Measurement was = State();
    const std::string readout = fp.Label2.caption;
    fp.OverlayKey(KeyF9);
    PanMap(37, -21);
    fp.hotkey.Press();
    EXPECT_EQ(fp.Label5.caption, c.prompt);
    c.act(fp, State().RoutePoints[3]);
    EXPECT_FALSE(Placing(fp.program.CoreOf()));
    EXPECT_EQ(fp.Label5.caption, PointPrompt);
    for (std::int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(State().RoutePoints[static_cast<std::size_t>(i)], Plus(was.RoutePoints[static_cast<std::size_t>(i)], c.dx, c.dy));
    EXPECT_EQ(State().ScalePoints[1], Plus(was.ScalePoints[1], c.dx, c.dy));
    // A pan keeps every length; the band grows by the move's uncertainty.
    EXPECT_EQ(fp.Label2.caption, readout);
    EXPECT_GT(State().RouteReanchorError, 0);
    EXPECT_GT(State().ShownError, was.ShownError);
    // The next point goes on from there.
    EXPECT_EQ(State().RouteCount, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, OnReturn,
    testing::Values(
        Answer{"MatchAcceptedByReturn", false, true, ConfirmPrompt,
               [](fake::FakePlatform& f, ScreenPoint) { f.OverlayKey(KeyReturn); }, 37, -21},
        Answer{"MatchAcceptedBySpace", false, true, ConfirmPrompt,
               [](fake::FakePlatform& f, ScreenPoint) { f.OverlayKey(KeySpace); }, 37, -21},
        Answer{"MatchAcceptedByAClickNearIt", false, true, ConfirmPrompt,
               [](fake::FakePlatform& f, ScreenPoint at) { f.Click(at.x + 2, at.y - 2); }, 37, -21},
        Answer{"MatchCorrectedByAClick", false, true, ConfirmPrompt,
               [](fake::FakePlatform& f, ScreenPoint at) {
                   // This far from the match the click is a correction: 37 + 10 = 47 and -21 + 5 =
                   // -16. The click at 2, -2 above counts as accepting, so the total there stays
                   // 37, -21.
                   f.Click(at.x + 10, at.y + 5);
                   EXPECT_EQ(f.Label5.caption, ZoomPrompt);
                   // Return answers the zoom question without a second point, so the map is taken
                   // as panned only.
                   f.OverlayKey(KeyReturn);
               },
               47, -16},
        Answer{"BlankMapRefusedThenClicked", true, true, PlacePrompt,
               [](fake::FakePlatform& f, ScreenPoint at) {
                   f.Click(at.x + 37, at.y - 21);
                   f.OverlayKey(KeyReturn);
               },
               37, -21},
        Answer{"UnreadableScreenThenClicked", false, false, PlacePrompt,
               [](fake::FakePlatform& f, ScreenPoint at) {
                   f.Click(at.x + 37, at.y - 21);
                   f.OverlayKey(KeyReturn);
               },
               37, -21}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapMoveTest, AHeldReturnAcceptsOnceAndPlacesNoPoint) {
    Measure();
    fp.OverlayKey(KeyF9);
    PanMap(20, 10);
    fp.hotkey.Press();
    const ScreenRect area = OverlayClientArea(fp.Form2);
    // The pointer is put where Return can place a point; otherwise the repeat could pass merely by
    // having nowhere to place one. The fresh press at the end shows that the spot does take
    // points.
    fp.desktop.cursor = {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    EXPECT_EQ(fp.OverlayKey(KeyReturn), 0);
    EXPECT_EQ(fp.OverlayKey(KeyReturn, 0, true), 0);
    EXPECT_EQ(State().RouteCount, 4);
    fp.OverlayKey(KeyReturn);
    EXPECT_EQ(State().RouteCount, 5);
}

TEST_F(MapMoveTest, TwoClickedPointsScaleTheRouteAndTheBarAlike) {
    Measure();
    const Measurement was = State();
    const std::string readout = fp.Label2.caption;
    // With no readable screen the return asks for the place straight away, so the two clicks are
    // the last point and the one before it.
    fp.screen.readable = false;
    fp.OverlayKey(KeyF9);
    fp.ClickPrompt();
    // The map shows twice as large about the last point, which moved too.
    const ScreenPoint last = was.RoutePoints[3], before = was.RoutePoints[2];
    const ScreenPoint lastNow = Plus(last, 5, 5);
    fp.Click(lastNow.x, lastNow.y);
    // The points were 60 pixels apart, at (30, 100) and (90, 100); the clicks at (-25, 105) and
    // (95, 105) are 120 apart, so the zoom is 2. The bar grows from 100 to 200 and the route from
    // 170 to 340, which leaves the readout unchanged.
    fp.Click(lastNow.x + 2 * (before.x - last.x), lastNow.y + 2 * (before.y - last.y));
    EXPECT_FALSE(Placing(fp.program.CoreOf()));
    EXPECT_EQ(State().RoutePoints[3], lastNow);
    EXPECT_DOUBLE_EQ(ScaleLength(State()), 2 * ScaleLength(was));
    EXPECT_DOUBLE_EQ(RouteLength(State()), 2 * RouteLength(was));
    EXPECT_EQ(fp.Label2.caption, readout);
    EXPECT_GT(State().ScaleReanchorError, 0);
}

TEST_F(MapMoveTest, CommandsWhileTheMapMovesRunOnTheStoredPointsAndTheReturnMovesTheRest) {
    Measure();
    const Measurement was = State();
    fp.OverlayKey(KeyF9);
    // Back removes (90, 100) from the stored points, but the place being followed stays. Its match
    // still gives the map's move, so (30, 100) goes to (60, 112), and the remaining legs read (50
    // + 60) / 100 = 1.1.
    fp.Press(fp.Command1);  // Back
    EXPECT_EQ(State().RouteCount, 3);
    EXPECT_EQ(fp.Label5.caption, MovePrompt);
    PanMap(30, 12);
    fp.hotkey.Press();
    // The followed place was the removed point's: what is left moves with it.
    fp.OverlayKey(KeyReturn);
    EXPECT_EQ(State().RoutePoints[2], Plus(was.RoutePoints[2], 30, 12));
    EXPECT_EQ(fp.Label2.caption, "1.1");
}

TEST_F(MapMoveTest, ResetWhileTheMapMovesLeavesNothingToFollow) {
    Measure();
    fp.OverlayKey(KeyF9);
    // Reset clears the points but does not end the move. The return then has no points to shift,
    // so it skips the placing step and goes straight to the scale prompt.
    fp.Press(fp.Command5);
    EXPECT_EQ(fp.Label5.caption, MovePrompt);
    fp.ClickPrompt();
    EXPECT_FALSE(MapMoving(fp.program.CoreOf()));
    EXPECT_FALSE(Placing(fp.program.CoreOf()));
    EXPECT_EQ(fp.Label5.caption, ScalePrompt);
    EXPECT_EQ(fp.hotkey.held, 0);
}

TEST_F(MapMoveTest, ACommandWhilePlacingTakesThePointsAsShown) {
    Measure();
    fp.OverlayKey(KeyF9);
    PanMap(37, -21);
    fp.hotkey.Press();
    // Copied after the return and before the command, so it holds the matched places. The command
    // must keep the scale bar there while it empties the route.
    const Measurement shown = State();
    fp.Press(fp.Command4);  // Accumulate
    EXPECT_FALSE(Placing(fp.program.CoreOf()));
    EXPECT_EQ(State().RouteCount, 0);
    EXPECT_EQ(State().ScalePoints[0], shown.ScalePoints[0]);
    EXPECT_EQ(fp.Label5.caption, PointPrompt);
    // The next click is a route point again.
    fp.Click(250, 150);
    EXPECT_EQ(State().RouteCount, 1);
}

TEST_F(MapMoveTest, MinimisedWhileTheMapMovesTheMarksComeBackAndTheReturnStillFollows) {
    Measure();
    const Measurement was = State();
    fp.OverlayKey(KeyF9);
    // Minimising hides the overlay without ending the move, so a pan made meanwhile is still
    // followed on return.
    fp.Form1.SetState(WindowState::Minimised);
    EXPECT_FALSE(fp.Form2.visible);
    PanMap(37, -21);
    fp.Form1.SetState(WindowState::Normal);
    EXPECT_TRUE(fp.Form2.visible);
    EXPECT_TRUE(MapMoving(fp.program.CoreOf()));
    ForgetDrawing();
    fp.ClickPrompt();
    fp.OverlayKey(KeyReturn);
    EXPECT_EQ(State().RoutePoints[3], Plus(was.RoutePoints[3], 37, -21));
    // Earlier drawing was forgotten just before the return, so the last call belongs to the redraw
    // at the new places, which ends with the newest leg.
    EXPECT_EQ(Drawn().back(), Segment(State().RoutePoints[2], State().RoutePoints[3], MarkColor));
}

}  // namespace
}  // namespace varnholt
