// The measurement following the map after it moved: every stored point
// moved, the marks redrawn, the error band grown, and the commands working
// on the moved route.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "map_views.h"
#include "model/distance.h"
#include "model/map_match.h"
#include "model/precision.h"
#include "overlay/reanchor.h"

namespace varnholt {
namespace {

using test::Add;
using test::CoreTest;

// Moves a live measurement with Reanchor, as a pan, a zoom or a match found on a real map, and
// checks the stored points, the drawing calls and the error band. The fixture builds the expected
// marks and band from the current state, so a test must collect the marks to be erased before the
// move and those to be redrawn after it. A whole-pixel pan keeps every length and adds its
// uncertainty to the route, while a zoom also leaves an error in the scale bar.
ScreenPoint Plus(ScreenPoint p, int dx, int dy) { return {p.x + dx, p.y + dy}; }

std::vector<ScreenPoint> Stored(const std::vector<ScreenPoint>& v, std::int32_t count) {
    // The count says how many points are in use, so the comparison stops there; it must not exceed
    // the vector's size.
    return {v.begin(), v.begin() + count};
}

class Reanchored : public CoreTest {
protected:
    Core& core() { return fp.program.CoreOf(); }
    void Pan(int dx, int dy, double uncertainty = 0.5) {
        // Needs at least one route point: with none, the index -1 would turn into a huge unsigned
        // number.
        const ScreenPoint last = State().RoutePoints[static_cast<std::size_t>(State().RouteCount - 1)];
        Reanchoring r = FromClick(last, Plus(last, dx, dy));
        // Replaces the uncertainty that FromClick set, so a test knows exactly what the move
        // should add to the band.
        r.uncertainty = uncertainty;
        Reanchor(core(), r);
    }
    // Every mark of the stored points in one color, as the overlay draws them all.
    std::vector<std::string> AllMarks(Color c) const {
        std::vector<std::string> out;
        const Measurement& m = State();
        for (std::int32_t i = 0; i < m.ScaleCount; ++i) out.push_back(Marker(m.ScalePoints[static_cast<std::size_t>(i)], c));
        for (std::int32_t i = 0; i < m.RouteCount; ++i) out.push_back(Marker(m.RoutePoints[static_cast<std::size_t>(i)], c));
        // The order matters, since callers compare whole lists: scale markers, route markers, then
        // legs. With fewer than two route points there is no leg.
        for (std::int32_t i = 0; i + 1 < m.RouteCount; ++i)
            out.push_back(Segment(m.RoutePoints[static_cast<std::size_t>(i)], m.RoutePoints[static_cast<std::size_t>(i + 1)], c));
        return out;
    }
    double ExpectedError(double reanchorPixels) const {
        const Measurement& m = State();
        const double route = RouteLength(m);
        // One pixel of error for the bar and one for each leg, plus the move's. Three points and
        // no move give 1.1 × (1/100 + 2/110) = 0.031. It holds while nothing is banked, as Shown
        // is then the route alone, and while the bar carries no error from a move.
        return std::abs(m.Shown) * (1 / ScaleLength(m) + (m.RouteCount - 1 + reanchorPixels) / route);
    }
};

TEST_F(Reanchored, APanMovesEveryStoredPointAndRedrawsTheMarksThere) {
    SetScale();
    AddRoute(4);
    const Measurement was = State();
    const std::string readout = fp.Label2.caption;
    std::vector<std::string> expected = {Fill(OverlayBackColor)};
    // Taken before the move, because the erasing has to hit the old places and AllMarks reads the
    // state as it stands.
    Add(expected, AllMarks(OverlayBackColor));
    expected.push_back(Fill(MarkColor));
    ForgetDrawing();

    // Found a fraction of a pixel off whole ones: every point moves by the
    // same whole pixels, so every length stays exact.
    Reanchor(core(), {{90, 100}, {90 + 40.3, 100 - 25.4}, 1, 0.2, 0});

    std::vector<ScreenPoint> scale, route;
    // 40.3 and -25.4 round to 40 and -25, once for the whole move and not point by point.
    for (ScreenPoint p : Stored(was.ScalePoints, 2)) scale.push_back(Plus(p, 40, -25));
    for (ScreenPoint p : Stored(was.RoutePoints, 4)) route.push_back(Plus(p, 40, -25));
    EXPECT_EQ(Stored(State().ScalePoints, 2), scale);
    EXPECT_EQ(Stored(State().RoutePoints, 4), route);
    Add(expected, AllMarks(MarkColor));
    EXPECT_EQ(Drawn(), expected);
    EXPECT_EQ(fp.Label2.caption, readout);
    EXPECT_DOUBLE_EQ(RouteLength(State()), RouteLength(was));
    EXPECT_DOUBLE_EQ(ScaleLength(State()), ScaleLength(was));
}

TEST_F(Reanchored, TheNextLegCarriesTheMovesUncertaintyIntoTheBand) {
    SetScale();
    AddRoute(3);
    Pan(300, 200, 0.5);
    // A leg that spans the move: its start is only as good as the move.
    const ScreenPoint last = State().RoutePoints[2];
    // This leg is 100 pixels, so the route is 210 and the band 2.1 × (1/100 + 3.5/210) = 0.056.
    fp.Click(last.x + 60, last.y + 80);
    EXPECT_EQ(fp.Label2.caption, "2.1");
    EXPECT_DOUBLE_EQ(State().ShownError, ExpectedError(0.5));
    EXPECT_NE(fp.Label2.toolTip.find("誤差"), std::string::npos);
}

TEST_F(Reanchored, AFractionalPanCountsItsRounding) {
    SetScale();
    AddRoute(2);
    Reanchor(core(), {{30, 40}, {30 + 10.3, 40 - 3.6}, 1, 0.25, 0});
    EXPECT_EQ(State().RoutePoints[1], (ScreenPoint{40, 36}));
    // The step of 10.3, -3.6 is rounded to 10, -4, leaving 0.3 and 0.4, a distance of 0.5 on top
    // of the 0.25 given: 0.75 in all.
    EXPECT_NEAR(State().RouteReanchorError, 0.25 + std::hypot(0.3, 0.4), 1e-9);
    EXPECT_EQ(State().ScaleReanchorError, 0);  // the whole bar moved with the map
}

TEST_F(Reanchored, AScaleBarHalfClickedCarriesTheMoveInItsLength) {
    fp.Paste("1");
    fp.Click(100, 100);
    Reanchor(core(), FromClick({100, 100}, {50, 70}));
    EXPECT_EQ(State().ScalePoints[0], (ScreenPoint{50, 70}));
    // 100 pixels from where the first end now lies, (50, 70), not from where it was clicked.
    fp.Click(150, 70);
    AddRoute(2);
    // The bar's pixel and the click's half pixel of the move, over 100.
    EXPECT_DOUBLE_EQ(RelativeErrorOf(State(), RouteLength(State())).scale, 1.5 / 100);
}

TEST_F(Reanchored, PointsOffTheScreenAreKeptAndDrawnAgainWhenTheyComeBack) {
    SetScale();
    AddRoute(3);
    const Measurement was = State();
    const std::string readout = fp.Label2.caption;
    Pan(-5000, 3000);
    // The stored place is not clipped to the screen; clipping would lose the shape of the route
    // before the way back.
    EXPECT_EQ(State().RoutePoints[0], (ScreenPoint{-5000, 3000}));
    EXPECT_EQ(fp.Label2.caption, readout);
    ForgetDrawing();
    Pan(5000, -3000);
    EXPECT_EQ(Stored(State().RoutePoints, 3), Stored(was.RoutePoints, 3));
    EXPECT_EQ(Stored(State().ScalePoints, 2), Stored(was.ScalePoints, 2));
    const std::vector<std::string> drawn = Drawn();
    const std::vector<std::string> back = AllMarks(MarkColor);
    ASSERT_GE(drawn.size(), back.size());
    // Compares just the end of the drawing, where the redraw comes; what was drawn before it is
    // left open. The size check above keeps the iterator within the vector.
    EXPECT_EQ(std::vector<std::string>(drawn.end() - static_cast<std::ptrdiff_t>(back.size()), drawn.end()), back);
    fp.Click(90, 100);
    EXPECT_EQ(State().RouteCount, 4);
}

TEST_F(Reanchored, TwoClickedPointsZoomEveryPointAndTheBarAlike) {
    SetScale();  // (100, 100)-(200, 100)
    AddRoute(3);  // (0, 0) (30, 40) (30, 100)
    const std::string readout = fp.Label2.caption;
    // The map doubled about the route's first point, which stays put.
    Reanchor(core(), FromClicks({0, 0}, {0, 0}, {30, 100}, {60, 200}));
    EXPECT_EQ(Stored(State().ScalePoints, 2), (std::vector<ScreenPoint>{{200, 200}, {400, 200}}));
    EXPECT_EQ(Stored(State().RoutePoints, 3), (std::vector<ScreenPoint>{{0, 0}, {60, 80}, {60, 200}}));
    EXPECT_DOUBLE_EQ(ScaleLength(State()), 200);
    // Route and bar both double, and 220/200 is still 1.1.
    EXPECT_EQ(fp.Label2.caption, readout);
    EXPECT_GT(State().ScaleReanchorError, 0);
    EXPECT_GT(State().RouteReanchorError, 0);
}

TEST_F(Reanchored, WhileMinimisedNothingIsDrawnAndTheRestoreDrawsTheNewPlaces) {
    SetScale();
    AddRoute(2);
    fp.Form1.SetState(WindowState::Minimised);
    ForgetDrawing();
    Pan(20, 10);
    EXPECT_TRUE(Drawn().empty());
    fp.Form1.SetState(WindowState::Normal);
    // The restore draws the marks in their colour and erases nothing.
    EXPECT_EQ(Drawn(), AllMarks(MarkColor));
}

TEST_F(Reanchored, AnUnusableMoveChangesNothing) {
    SetScale();
    AddRoute(2);
    const Measurement was = State();
    ForgetDrawing();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In turn a target that is not a number, a zoom of zero and an infinite uncertainty.
    for (Reanchoring r : {Reanchoring{{0, 0}, {nan, 0}, 1, 0, 0}, Reanchoring{{0, 0}, {5, 5}, 0, 0, 0},
                          Reanchoring{{0, 0}, {5, 5}, 1, std::numeric_limits<double>::infinity(), 0}})
        Reanchor(core(), r);
    MapMatch refused;
    refused.refusal = MatchRefusal::Ambiguous;
    // A target is filled in although the match is refused, so a move that ignored the refusal
    // would show in the points.
    refused.to = {300, 300};
    Reanchor(core(), FromMatch({30, 40}, refused));
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(Stored(State().RoutePoints, 2), Stored(was.RoutePoints, 2));
    EXPECT_EQ(State().RouteReanchorError, 0);
}

TEST_F(Reanchored, BackTakesTheMovedPointOffAtItsNewPlace) {
    SetScale();
    AddRoute(3);
    Pan(40, 30);
    // Copied first, since Back drops the last point and the erasing is expected where it stood.
    const ScreenPoint a = State().RoutePoints[1], b = State().RoutePoints[2];
    ForgetDrawing();
    fp.Press(fp.Command1);
    std::vector<std::string> expected = {Segment(a, b, OverlayBackColor)};
    Add(expected, ErasedMarker(b));
    // Evaluated after Back, so it lists the two points that remain; they are drawn again after the
    // erased leg and marker, which touch the point they share.
    Add(expected, AllMarks(MarkColor));
    EXPECT_EQ(Drawn(), expected);
    EXPECT_EQ(fp.Label2.caption, "0.5");
}

TEST_F(Reanchored, ClearAndResetDropWhatTheMoveAddedAccumulateBanksIt) {
    SetScale();
    AddRoute(3);
    Pan(40, 30, 2);
    fp.Click(State().RoutePoints[2].x + 60, State().RoutePoints[2].y + 80);
    const double withMove = State().ShownError;
    fp.Press(fp.Command4);  // Accumulate: the route's error, the move's included, is banked
    EXPECT_DOUBLE_EQ(State().AccumulatedError, withMove);
    EXPECT_EQ(State().RouteReanchorError, 0);
    AddRoute(3);
    // The new route brings its own error alone, 0.031; the earlier move stays in the banked part.
    // The difference of two sums needs a tolerance.
    EXPECT_NEAR(State().ShownError - State().AccumulatedError, 1.1 * (1.0 / 100 + 2.0 / 110), 1e-12);

    Pan(10, 10, 1);
    fp.Press(fp.Command2);  // Clear
    EXPECT_EQ(State().RouteReanchorError, 0);
    // Clear left the bar but no route, so Pan would have no point to start from, and a pan would
    // put no error in the bar. This zoom doubles the bar about its first end.
    Reanchor(core(), FromClicks({100, 100}, {100, 100}, {200, 100}, {300, 100}));
    EXPECT_GT(State().ScaleReanchorError, 0);
    fp.Press(fp.Command5);  // Reset
    EXPECT_EQ(State().ScaleReanchorError, 0);
    EXPECT_EQ(State().AccumulatedError, 0);
    SetScale();
    AddRoute(2);
    EXPECT_DOUBLE_EQ(State().ShownError, ExpectedError(0));
}

TEST(MovedPoints, SaturateAtWhatAPointHolds) {
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    Measurement m;
    // Five short of each limit, so a move by 100 and -100 would overflow both coordinates if they
    // were not held at the limits.
    Append(m.RoutePoints, m.RouteCount, {Max - 5, Min + 5});
    Append(m.RoutePoints, m.RouteCount, {0, 0});
    ASSERT_TRUE(MoveStoredPoints(m, FromClick({0, 0}, {100, -100})));
    EXPECT_EQ(m.RoutePoints[0], (ScreenPoint{Max, Min}));
    // A zoom about the second point sends the first to the same corner.
    ASSERT_TRUE(MoveStoredPoints(m, {{100, -100}, {100, -100}, 1e12, 0, 0}));
    // The zoom's result, about 2e21, is beyond even a 64-bit integer, so the limit has to be
    // applied before the conversion to one.
    EXPECT_EQ(m.RoutePoints[0], (ScreenPoint{Max, Min}));
    EXPECT_EQ(m.RoutePoints[1], (ScreenPoint{100, -100}));
}

// A route across two screens of a real map: the matcher finds where the
// map went, the route goes on after it, and the band holds the length
// measured on the map's own pixels.
struct SecondScreen {
    const char* name;
    // The map pixel at the screen's top left corner, and screen pixels per map pixel.
    double left, top, zoom;
};

void PrintTo(const SecondScreen& c, std::ostream* os) { *os << c.name; }

class OnARealMap : public Reanchored, public testing::WithParamInterface<SecondScreen> {};

TEST_P(OnARealMap, TheRouteAcrossTheMoveStaysInsideItsBand) {
    const SecondScreen& c = GetParam();
    const test::GreyMap map = test::CommittedMap();
    ASSERT_FALSE(map.v.empty());
    test::View first;
    first.width = 520, first.height = 320;
    first.left = 40, first.top = 20, first.noise = 3;
    test::View second = first;
    // Keeps the first view's size and noise level but takes a seed of its own.
    second.left = c.left, second.top = c.top, second.zoom = c.zoom, second.seed = 9;
    // Map pixels: a route among the islands and beyond; the scale bar is 150.
    const std::vector<ScreenPoint> onMap = {{180, 150}, {230, 190}, {290, 175}, {420, 120}, {520, 230}, {590, 300}};
    // From map pixels to screen pixels, rounded as a real click would be: zoomed in, (420, 120)
    // becomes (225.6, 33.6) and is clicked at (226, 34).
    auto click = [this](ScreenPoint p, const test::View& v) {
        fp.Click(static_cast<std::int32_t>(std::lround((p.x - v.left) * v.zoom)),
                 static_cast<std::int32_t>(std::lround((p.y - v.top) * v.zoom)));
    };
    // The bar is 150 pixels at zoom 1 and stands for 150, so one unit is one map pixel and Shown
    // compares directly with the length on the map.
    fp.Paste("150");
    fp.Click(60, 250);
    fp.Click(210, 250);
    for (int i = 0; i < 3; ++i) click(onMap[static_cast<std::size_t>(i)], first);
    const ScreenPoint last = State().RoutePoints[2];
    // The surroundings of the last point are cut from the first screen and looked for in the
    // second.
    const MapMatch found = FindPatch(PatchAround(test::Screen(map, first), last, 48), last, test::Screen(map, second));
    ASSERT_TRUE(found.Found()) << static_cast<int>(found.refusal) << " score " << found.score << " scale " << found.scale << " at " << found.to.x << ", " << found.to.y;
    // Has to come before the remaining clicks, which are in the second screen's pixels; a zoom
    // resizes the bar too, so the unit still holds.
    Reanchor(core(), FromMatch(last, found));
    for (int i = 3; i < 6; ++i) click(onMap[static_cast<std::size_t>(i)], second);

    double truth = 0;
    for (std::size_t i = 1; i < onMap.size(); ++i)
        truth += std::hypot(onMap[i].x - onMap[i - 1].x, onMap[i].y - onMap[i - 1].y);
    // The band itself is the tolerance: it must cover the rounded clicks, the bar's error and the
    // match's.
    EXPECT_NEAR(State().Shown, truth, State().ShownError);
    EXPECT_GT(State().ShownError, 0);
}

// The shared point lands at about (90, 100), (70, 100) and (80, 120) on the second screen, far
// enough from its edges for the surroundings to be found.
INSTANTIATE_TEST_SUITE_P(Seto, OnARealMap,
                         testing::Values(SecondScreen{"Panned", 200, 75, 1}, SecondScreen{"ZoomedIn", 232, 92, 1.2},
                                         SecondScreen{"ZoomedOut", 190, 25, 0.8}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace varnholt
