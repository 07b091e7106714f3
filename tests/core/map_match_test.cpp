// Finding where the map went, on views of a real map (GMT's coast of the
// Seto Inland Sea) panned and zoomed by known amounts.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "map_views.h"
#include "model/map_match.h"

namespace varnholt::test {
namespace {

constexpr int PatchRadius = 48;

struct Move {
    const char* name;
    ScreenPoint point;         // followed, on the first screen
    double dx, dy;             // how far the map moved on the screen...
    double zoom;               // ...and how much larger it shows after
    double noise;
    bool tint, marks;
    double tolerance;          // pixels
};

void PrintTo(const Move& c, std::ostream* os) { *os << c.name; }

class FindsTheMove : public testing::TestWithParam<Move> {};

TEST_P(FindsTheMove, ToWithinItsOwnUncertainty) {
    const Move& c = GetParam();
    const GreyMap map = CommittedMap();
    ASSERT_FALSE(map.v.empty());
    View before;
    before.left = 120, before.top = 60, before.noise = c.noise, before.tint = c.tint, before.seed = 1;
    // The marks stay on the screen while the map moves under them.
    if (c.marks) {
        const ScreenPoint previous{c.point.x - 30, c.point.y + 12}, beforeThat{c.point.x - 35, c.point.y - 60};
        before.marks = {c.point, previous, beforeThat};
        before.segments = {{beforeThat, previous}, {previous, c.point}};
    }
    View after = before;
    after.seed = 2;
    after.zoom = c.zoom;
    // The map's place under the followed point lands at point + (dx, dy).
    const double mapX = before.left + c.point.x, mapY = before.top + c.point.y;
    const double toX = c.point.x + c.dx, toY = c.point.y + c.dy;
    after.left = mapX - toX / c.zoom, after.top = mapY - toY / c.zoom;

    const ScreenImage first = Screen(map, before);
    const MapMatch m = FindPatch(PatchAround(first, c.point, PatchRadius), c.point, Screen(map, after));

    ASSERT_TRUE(m.Found()) << "refusal " << static_cast<int>(m.refusal) << " score " << m.score << " runner-up "
                           << m.runnerUp << " uncertainty " << m.uncertainty;
    const double error = std::hypot(m.to.x - toX, m.to.y - toY);
    EXPECT_LE(error, c.tolerance) << "found (" << m.to.x << ", " << m.to.y << ")";
    EXPECT_LE(error, m.uncertainty);
    EXPECT_LE(m.uncertainty, MaxMatchUncertainty);
    if (c.zoom == 1) {
        EXPECT_EQ(m.scale, 1);
        EXPECT_EQ(m.scaleUncertainty, 0);
    } else {
        EXPECT_NEAR(m.scale / c.zoom, 1, 0.01);
        EXPECT_LE(std::abs(m.scale / c.zoom - 1), 3 * m.scaleUncertainty + 0.002);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Seto, FindsTheMove,
    testing::Values(
        Move{"WholePixels", {160, 100}, 37, -21, 1, 0, true, false, 0.2},
        Move{"WholePixelsWithoutTint", {160, 100}, -53, 40, 1, 0, false, false, 0.2},
        Move{"Fractions", {160, 100}, 12.25, 8.5, 1, 0, true, false, 0.3},
        Move{"FractionsUnderMarks", {160, 100}, -20.75, 17.4, 1, 0, true, true, 0.3},
        Move{"FractionsInNoise", {160, 100}, -60.7, 33.3, 1, 8, true, true, 0.5},
        Move{"FarAcrossTheScreen", {300, 60}, -115.4, 160.6, 1, 3, true, false, 0.4},
        // The patch is cut at the screen's corner: its origin says where.
        Move{"FromTheCorner", {20, 15}, 150.5, 120, 1, 0, true, false, 0.3},
        Move{"ZoomedIn", {200, 140}, 10, -6, 1.5, 0, true, false, 1.0},
        Move{"ZoomedInByATenth", {200, 140}, -14.5, 9, 1.1, 2, true, true, 1.0},
        Move{"ZoomedOut", {200, 140}, 25, 11, 0.7, 2, true, false, 1.0},
        Move{"ZoomedTwice", {200, 140}, 5, 5, 2.0, 0, true, false, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

struct Refusal {
    const char* name;
    GreyMap (*map)();
    ScreenPoint point;
    double noise;
    double left, top;            // where the first screen looks on the map
    double afterLeft, afterTop;  // ...and the later one
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

GreyMap Filled(double (*grey)(int x, int y)) {
    GreyMap m{700, 500, {}};
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) m.v.push_back(static_cast<std::uint8_t>(grey(x, y)));
    return m;
}
GreyMap OpenSea() { return Filled([](int, int) { return 255.0; }); }
GreyMap Grid() { return Filled([](int x, int y) { return x % 60 == 0 || y % 60 == 0 ? 0.0 : 179.0; }); }
GreyMap Coast() { return Filled([](int x, int) { return x < 300 ? 179.0 : 255.0; }); }

class RefusesWithoutAClearMatch : public testing::TestWithParam<Refusal> {};

TEST_P(RefusesWithoutAClearMatch, Case) {
    const Refusal& c = GetParam();
    const GreyMap map = c.map ? c.map() : CommittedMap();
    ASSERT_FALSE(map.v.empty());
    View before;
    before.noise = c.noise;
    before.left = c.left, before.top = c.top;
    View after = before;
    after.seed = 2;
    after.left = c.afterLeft, after.top = c.afterTop;
    const MapMatch m = FindPatch(PatchAround(Screen(map, before), c.point, PatchRadius), c.point, Screen(map, after));
    EXPECT_FALSE(m.Found()) << "found (" << m.to.x << ", " << m.to.y << "), score " << m.score << " runner-up "
                            << m.runnerUp << " uncertainty " << m.uncertainty;
}

INSTANTIATE_TEST_SUITE_P(
    Maps, RefusesWithoutAClearMatch,
    testing::Values(Refusal{"BlankPage", OpenSea, {200, 140}, 0, 0, 0, 40, 0},
                    Refusal{"OpenSeaInNoise", OpenSea, {200, 140}, 6, 0, 0, 40, 0},
                    Refusal{"RepeatedGrid", Grid, {200, 140}, 0, 0, 0, 17, 0},
                    Refusal{"StraightCoast", Coast, {300, 140}, 0, 0, 0, 40, 0},
                    // The island group left the screen: only sea and coast where it went.
                    Refusal{"GoneFromTheScreen", nullptr, {160, 100}, 2, 0, 0, 240, 0},
                    // Inland, a crossing of the map's grid and nothing else: the next
                    // crossing looks the same.
                    Refusal{"GridCrossingOnPlainLand", nullptr, {208, 228}, 2, 240, 131, 250, 131}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FindsTheMove, SaysWhyItRefuses) {
    View v;
    const ScreenImage blank = Screen(OpenSea(), v);
    EXPECT_EQ(FindPatch(PatchAround(blank, {200, 140}, PatchRadius), {200, 140}, blank).refusal, MatchRefusal::Blank);
    const ScreenImage grid = Screen(Grid(), v);
    EXPECT_EQ(FindPatch(PatchAround(grid, {200, 140}, PatchRadius), {200, 140}, grid).refusal,
              MatchRefusal::Ambiguous);
}

}  // namespace
}  // namespace varnholt::test
