// How far the readout can be off, and the tooltip that says so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/distance.h"
#include "model/precision.h"

namespace varnholt {
namespace {

Measurement With(std::vector<ScreenPoint> scale, std::vector<ScreenPoint> route) {
    Measurement m;
    for (ScreenPoint p : scale) Append(m.ScalePoints, m.ScaleCount, p);
    for (ScreenPoint p : route) Append(m.RoutePoints, m.RouteCount, p);
    return m;
}

TEST(Precision, AFiftyPixelBarAndAHundredPixelTwoPointRouteGiveThreePercent) {
    const Measurement m = With({{0, 0}, {50, 0}}, {{0, 0}, {60, 80}});
    const RelativeError e = RelativeErrorOf(m, RouteLength(m));
    EXPECT_DOUBLE_EQ(e.scale, 0.02);
    EXPECT_DOUBLE_EQ(e.route, 0.01);
    EXPECT_DOUBLE_EQ(e.Total(), 0.03);
    EXPECT_DOUBLE_EQ(AbsoluteError(e, 200), 6);
    EXPECT_EQ(PrecisionTooltip(m, RouteLength(m), 2, true), "2 m\nスケール 50 px ・ 誤差 ±3% （±0.06 m）");
}

TEST(Precision, EachLegOfTheRouteAddsAPixel) {
    // Four points, three legs of 100 px: 3 / 300.
    const Measurement m = With({{0, 0}, {100, 0}}, {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    EXPECT_DOUBLE_EQ(RelativeErrorOf(m, RouteLength(m)).route, 0.01);
    EXPECT_DOUBLE_EQ(RelativeErrorOf(m, RouteLength(m)).Total(), 0.02);
}

struct TooltipCase {
    const char* name;
    std::vector<ScreenPoint> scale, route;
    double shown;
    bool metres;
    const char* tooltip;
};

void PrintTo(const TooltipCase& c, std::ostream* os) { *os << c.name; }

class Tooltip : public testing::TestWithParam<TooltipCase> {};

TEST_P(Tooltip, Text) {
    const TooltipCase& c = GetParam();
    const Measurement m = With(c.scale, c.route);
    EXPECT_EQ(PrecisionTooltip(m, RouteLength(m), c.shown, c.metres), c.tooltip);
}

INSTANTIATE_TEST_SUITE_P(
    Phases, Tooltip,
    testing::Values(
        TooltipCase{"NoScale", {}, {}, 0, true, ""},
        TooltipCase{"OneScaleEnd", {{0, 0}}, {}, 0, true, ""},
        TooltipCase{"ScaleAlone", {{0, 0}, {52, 0}}, {}, 0, true, "0 m\nスケール 52 px"},
        TooltipCase{"ScaleAndOneRoutePoint", {{0, 0}, {52, 0}}, {{5, 5}}, 0, false, "0 km\nスケール 52 px"},
        // 1/52 + 1/102 = 2.9%, of 1.05 km = 0.0305 km; the readout cuts 1.05 to 1.0.
        TooltipCase{"RouteInKilometres", {{0, 0}, {52, 0}}, {{0, 0}, {102, 0}}, 1.05, false,
                    "1.0 km\nスケール 52 px ・ 誤差 ±2.9% （±0.03 km）"},
        TooltipCase{"ALongBarTwoDigits", {{0, 0}, {1234, 0}}, {}, 0, true, "0 m\nスケール 1200 px"},
        TooltipCase{"ARouteOfNoLengthHasNoError", {{0, 0}, {52, 0}}, {{7, 7}, {7, 7}}, 0, true,
                    "0 m\nスケール 52 px"}),
    [](const testing::TestParamInfo<TooltipCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace varnholt
