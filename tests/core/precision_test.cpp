// How far the readout can be off, and the tooltip that says so.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/precision.h"

namespace varnholt {
namespace {

// Builds the points through Append, so each count agrees with its storage. Shown and ShownError
// are not computed here; a test that needs them sets them itself.
Measurement With(std::vector<ScreenPoint> scale, std::vector<ScreenPoint> route) {
    Measurement m;
    for (ScreenPoint p : scale) Append(m.ScalePoints, m.ScaleCount, p);
    for (ScreenPoint p : route) Append(m.RoutePoints, m.RouteCount, p);
    return m;
}

// Each measured length counts as one pixel off: 1/50 for the bar and 1/100 for the single
// 60-80-100 leg. The two shares are added, not combined as squares, and 0.03 of a shown 200 is 6.
TEST(Precision, AFiftyPixelBarAndAHundredPixelTwoPointRouteGiveThreePercent) {
    const Measurement m = With({{0, 0}, {50, 0}}, {{0, 0}, {60, 80}});
    const RelativeError e = RelativeErrorOf(m, LengthsOf(m));
    EXPECT_DOUBLE_EQ(e.scale, 0.02);
    EXPECT_DOUBLE_EQ(e.route, 0.01);
    EXPECT_DOUBLE_EQ(e.Total(), 0.03);
    EXPECT_DOUBLE_EQ(AbsoluteError(e, 200), 6);
}

TEST(Precision, EachLegOfTheRouteAddsAPixel) {
    // Four points, three legs of 100 px: 3 / 300.
    const Measurement m = With({{0, 0}, {100, 0}}, {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    EXPECT_DOUBLE_EQ(RelativeErrorOf(m, LengthsOf(m)).route, 0.01);
    // The 100-pixel bar adds its own 1/100 to the route's 3/300.
    EXPECT_DOUBLE_EQ(RelativeErrorOf(m, LengthsOf(m)).Total(), 0.02);
}

// The points decide the bar's length and whether there is a tooltip at all, while shown and
// shownError are given by hand. A row can therefore pair values that its points would not produce.
struct TooltipCase {
    const char* name;
    std::vector<ScreenPoint> scale, route;
    double shown, shownError;
    // Chooses the unit written after the value and the error: m when true, km when false.
    bool metres;
    const char* tooltip;
};

void PrintTo(const TooltipCase& c, std::ostream* os) { *os << c.name; }

class Tooltip : public testing::TestWithParam<TooltipCase> {};

TEST_P(Tooltip, Text) {
    const TooltipCase& c = GetParam();
    Measurement m = With(c.scale, c.route);
    m.Shown = c.shown;
    m.ShownError = c.shownError;
    // The bar's length is passed in separately, so it is taken from the same measurement to keep
    // the two in step.
    EXPECT_EQ(PrecisionTooltip(m, ScaleLength(m), c.metres), c.tooltip);
}

// With fewer than two scale ends the text is empty, even when a value of 5 is shown. The error
// part needs a bound that is neither zero nor infinite; otherwise only the value and the bar
// remain. In the kilometre row 0.0306 / 1.05 is 2.91 %, written as 2.9, and the bound itself is
// rounded to 0.031.
INSTANTIATE_TEST_SUITE_P(
    Phases, Tooltip,
    testing::Values(
        TooltipCase{"NoScale", {}, {}, 0, 0, true, ""},
        TooltipCase{"OneScaleEnd", {{0, 0}}, {}, 5, 0.1, true, ""},
        TooltipCase{"ScaleAlone", {{0, 0}, {52, 0}}, {}, 0, 0, true, "0 m\nスケール 52 px"},
        TooltipCase{"ScaleAndOneRoutePoint", {{0, 0}, {52, 0}}, {{5, 5}}, 0, 0, false, "0 km\nスケール 52 px"},
        // The percentage is of the value shown; the readout cuts 1.05 to 1.0.
        TooltipCase{"ErrorInKilometres", {{0, 0}, {52, 0}}, {{0, 0}, {102, 0}}, 1.05, 0.0306, false,
                    "1.0 km\nスケール 52 px ・ 誤差 ±2.9% （±0.031 km）"},
        // The bar in whole pixels, however long or slanted (141.42 px).
        TooltipCase{"ALongBarToThePixel", {{0, 0}, {1234, 0}}, {}, 0, 0, true, "0 m\nスケール 1234 px"},
        TooltipCase{"ASlantedBarRounded", {{0, 0}, {100, 100}}, {}, 0, 0, true, "0 m\nスケール 141 px"},
        TooltipCase{"AFarBar", {{-2147483647 - 1, 0}, {2147483647, 0}}, {}, 0, 0, true,
                    "0 m\nスケール 4294967295 px"},
        TooltipCase{"NoErrorNoBand", {{0, 0}, {52, 0}}, {{7, 7}, {7, 7}}, 3, 0, true, "3 m\nスケール 52 px"},
        TooltipCase{"AnEndlessBoundSaysNothing", {{0, 0}, {52, 0}}, {}, 3, HUGE_VAL, true,
                    "3 m\nスケール 52 px"}),
    [](const testing::TestParamInfo<TooltipCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace varnholt
