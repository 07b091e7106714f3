// Clicks on the overlay: the scale's two ends, then the route.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_fixture.h"

namespace varnholt {
namespace {

using test::CoreTest;
using Focus = fake::FakePlatform::Focus;

// One row of the table: the state before a click, the click, and what must hold after it. The
// overlay's caption and its visibility are separate fields because a hidden label can still hold
// text: a first route point refused for want of a scale leaves EntryPrompt in the caption while
// the label stays hidden.
struct ClickCase {
    const char* name;
    int scaleBefore, routeBefore;  // reached with a usable text
    const char* text;              // the text at the click
    ScreenPoint at;
    int scaleAfter, routeAfter;
    const char* label5;
    const char* overlayCaption;
    bool overlayVisible;
    Color back;
    bool focusToText1;
    const char* drawn;  // S a segment, M a marker, in drawing order
    bool command4;
};

// gtest finds this by argument-dependent lookup, so a failing row is reported by its name instead
// of as raw bytes.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

// CoreTest already brings the gtest fixture base, so only the parameter interface is added here;
// TestWithParam would bring in a second one.
class ClickTable : public CoreTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickTable, StateAndPromptsAfterTheClick) {
    const auto& c = GetParam();
    // A usable scale text has to be in the box while the earlier points are clicked, or the route
    // clicks among them would be refused. The row's own text replaces it only just before the
    // click under test.
    fp.Paste("1");
    const std::vector<ScreenPoint> scale{{100, 100}, {200, 100}};
    // scaleBefore may be at most 2, the number of points in the list above.
    for (int i = 0; i < c.scaleBefore; ++i) fp.Click(scale[i].x, scale[i].y);
    AddRoute(c.routeBefore);
    fp.Paste(c.text);
    // Reset last, so that a MarkColor background found below comes from the click and not from the
    // set-up.
    fp.Text1.back = SystemWindowColor;
    ForgetDrawing();

    fp.Click(c.at.x, c.at.y);

    EXPECT_EQ(State().ScaleCount, c.scaleAfter);
    EXPECT_EQ(State().RouteCount, c.routeAfter);
    EXPECT_EQ(State().CursorPos, c.at);  // sampled on every click, refused ones too
    EXPECT_EQ(fp.Label5.caption, c.label5);
    EXPECT_EQ(fp.OverlayLabel1.caption, c.overlayCaption);
    EXPECT_EQ(fp.OverlayLabel1.visible, c.overlayVisible);
    EXPECT_EQ(fp.Text1.back, c.back);
    // Checked both ways: a row with false also fails if the click moves the focus to the entry
    // box.
    EXPECT_EQ(fp.focus == Focus::Text1, c.focusToText1);
    EXPECT_EQ(fp.Command4.enabled, c.command4);
    std::string drawn;
    for (const auto& call : fp.surface.calls) {
        EXPECT_EQ(call.fill, MarkColor);
        // No row expects an F, so a click that fills anything fails its case.
        if (call.kind == fake::DrawCall::Fill) drawn += 'F';
        if (call.kind == fake::DrawCall::Circle) drawn += 'M';
        if (call.kind == fake::DrawCall::Line) drawn += 'S';
        EXPECT_EQ(call.color, MarkColor);
    }
    EXPECT_EQ(drawn, c.drawn);
}

// gtest wants these names unique within the suite and made of letters, digits and underscores,
// which limits what the name field may hold.
std::string CaseName(const ::testing::TestParamInfo<ClickCase>& info) { return info.param.name; }

constexpr Color Normal = SystemWindowColor;

// Only the second scale end is refused for lying on the pixel before it, as a bar of length 0
// could not be divided by; a route point there is taken as a leg of length 0. A missing or zero
// scale is treated differently by phase: the second end is still stored and the box keeps its
// colour, while a route point is dropped and the box turns MarkColor.
INSTANTIATE_TEST_SUITE_P(
    States, ClickTable,
    ::testing::Values(
        ClickCase{"FirstScaleEndEvenWithAnEmptyBox", 0, 0, "", {100, 100}, 1, 0, ScalePrompt,
                  ScalePrompt, true, Normal, false, "M", false},
        ClickCase{"SecondEndOnTheFirstPixelIsIgnored", 1, 0, "1", {100, 100}, 1, 0, ScalePrompt,
                  ScalePrompt, true, Normal, false, "", false},
        ClickCase{"SecondEndOnePixelAwayIsTaken", 1, 0, "1", {101, 100}, 2, 0, PointPrompt, "",
                  false, Normal, false, "M", false},
        ClickCase{"SecondEndWithoutAScaleAsksForIt", 1, 0, "", {200, 100}, 2, 0, EntryPrompt,
                  EntryPrompt, true, Normal, true, "M", false},
        ClickCase{"SecondEndWithZeroScaleAsksForIt", 1, 0, "0.0", {200, 100}, 2, 0, EntryPrompt,
                  EntryPrompt, true, Normal, true, "M", false},
        ClickCase{"FirstRoutePointRefusedWithoutAScale", 2, 0, "0", {5, 5}, 2, 0, EntryPrompt,
                  EntryPrompt, false, MarkColor, true, "", false},
        ClickCase{"LaterRoutePointRefusedKeepsTheOverlayPrompt", 2, 2, ".", {5, 5}, 2, 2,
                  EntryPrompt, "", false, MarkColor, true, "", true},
        ClickCase{"FirstRoutePointDrawsNoSegment", 2, 0, "1", {5, 5}, 2, 1, PointPrompt, "",
                  false, Normal, false, "M", false},
        ClickCase{"SecondRoutePointJoinsAndEnablesAccumulate", 2, 1, "1", {30, 40}, 2, 2,
                  PointPrompt, "", false, Normal, false, "SM", true},
        ClickCase{"RoutePointOnThePreviousPixelIsTaken", 2, 1, "1", {0, 0}, 2, 2, PointPrompt, "",
                  false, Normal, false, "SM", true},
        ClickCase{"RoutePointOnAScalePointIsTaken", 2, 3, "1", {100, 100}, 2, 4, PointPrompt, "",
                  false, Normal, false, "SM", true}),
    CaseName);

// The third click differs from the first in y alone, where the table's case differs in x. Finding
// it at index 1 shows that the ignored click left no entry behind.
TEST_F(CoreTest, AfterAnIgnoredSecondEndAClickElsewhereIsTaken) {
    fp.Paste("1");
    fp.Click(100, 100);
    fp.Click(100, 100);
    fp.Click(100, 101);
    EXPECT_EQ(State().ScaleCount, 2);
    EXPECT_EQ(State().ScalePoints[1], (ScreenPoint{100, 101}));
}

TEST_F(CoreTest, AnEmptyBoxAtTheSecondEndThenRedsTheBoxOnTheNextClick) {
    fp.Click(100, 100);
    fp.Click(200, 100);
    EXPECT_EQ(fp.Text1.back, SystemWindowColor);
    fp.Click(5, 5);
    EXPECT_EQ(State().RouteCount, 0);
    EXPECT_EQ(fp.Text1.back, MarkColor);
}

// Two route points leave the last one at (30, 40), where the new segment has to start.
TEST_F(CoreTest, RouteClickDrawsSegmentFromThePreviousPointBeforeTheMarker) {
    SetScale();
    AddRoute(2);
    ForgetDrawing();
    fp.Click(30, 100);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{Segment({30, 40}, {30, 100}, MarkColor),
                                                 Marker({30, 100}, MarkColor)}));
}

// The leg from (0, 0) to (30, 40) is 50 pixels, the root of 900 + 1600. Accumulate depends on the
// number of points and not on the length, so it stays enabled after the empty leg.
TEST_F(CoreTest, RoutePointsReadTheRouteAsItGrows) {
    SetScale();
    AddRoute(1);
    EXPECT_EQ(fp.Label2.caption, "0");
    EXPECT_FALSE(fp.Command4.enabled);
    fp.Click(30, 40);
    EXPECT_EQ(fp.Label2.caption, "0.5");
    fp.Click(30, 40);  // a leg of length 0
    EXPECT_EQ(fp.Label2.caption, "0.5");
    EXPECT_TRUE(fp.Command4.enabled);
}

TEST_F(CoreTest, AppendMakesTheStorageExactlyOneLongerThanTheCount) {
    SetScale();
    AddRoute(5);
    fp.Press(fp.Command1);
    fp.Press(fp.Command1);
    ASSERT_EQ(State().RouteCount, 3);
    // A removal only lowers the count: the removed entries stay stored.
    EXPECT_EQ(State().RoutePoints.size(), 5u);
    EXPECT_EQ(State().RoutePoints[3], RoutePath()[3]);
    EXPECT_EQ(State().RoutePoints[4], RoutePath()[4]);
    // With a count of 3 the new point goes to index 3 and the storage is cut to 4, which drops the
    // stale fifth point.
    fp.Click(7, 8);
    EXPECT_EQ(State().RouteCount, 4);
    EXPECT_EQ(State().RoutePoints.size(), 4u);
    EXPECT_EQ(State().RoutePoints[3], (ScreenPoint{7, 8}));

    // Reset leaves the scale's storage alone too: two entries remain until the next first end cuts
    // it to one.
    fp.Press(fp.Command5);
    EXPECT_EQ(State().ScalePoints.size(), 2u);
    fp.Click(1, 2);
    EXPECT_EQ(State().ScalePoints.size(), 1u);
    EXPECT_EQ(State().ScalePoints[0], (ScreenPoint{1, 2}));
}

// Since a route accepts a point on the previous pixel, a second press taken as a click would make
// the count 4 here.
TEST_F(CoreTest, DoubleClickTakesOnePointAndFocusesThePanel) {
    SetScale();
    AddRoute(2);
    fp.DoubleClick(30, 100);
    EXPECT_EQ(State().RouteCount, 3);
    EXPECT_EQ(fp.focus, Focus::Panel);
}

// Each side of this square is 4294967295 pixels, more than a signed 32-bit difference can hold, so
// the lengths need a wider type. The bar is the diagonal and the route one side: 1 / 1.414 is
// 0.707, read as 0.7.
TEST_F(CoreTest, ExtremeScreenCoordinatesGiveAFiniteReadout) {
    fp.Paste("1");
    fp.Click(INT32_MIN, INT32_MIN);
    fp.Click(INT32_MAX, INT32_MAX);
    fp.Click(INT32_MIN, INT32_MIN);
    fp.Click(INT32_MAX, INT32_MIN);
    EXPECT_EQ(fp.Label2.caption, "0.7");  // one side of the square against its diagonal
}

}  // namespace
}  // namespace varnholt
