// The readout's tooltip through the handlers: it follows every change of the
// scale, the route, the unit and the banked total, the ones that write no
// readout included.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core_fixture.h"

namespace varnholt {
namespace {

using test::CoreTest;
using fake::FakePlatform;

struct Step {
    const char* what;
    std::function<void(FakePlatform&)> act;
    const char* tip;
};

class ReadoutTip : public CoreTest {
protected:
    void Walk(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            s.act(fp);
            EXPECT_EQ(fp.Label2.toolTip, s.tip) << "after " << s.what;
            EXPECT_EQ(fp.Label3.toolTip, s.tip) << "after " << s.what;
        }
    }
};

// A bar of 100 pixels standing for 1; route legs of 50 and 60 pixels.
TEST_F(ReadoutTip, FollowsTheMeasurementStepByStep) {
    Walk({
        {"start-up", [](FakePlatform&) {}, ""},
        {"the first scale end", [](FakePlatform& f) { f.Paste("1"); f.Click(100, 100); }, ""},
        {"the second scale end", [](FakePlatform& f) { f.Click(200, 100); }, "0 m\nスケール 100 px"},
        {"one route point", [](FakePlatform& f) { f.Click(0, 0); }, "0 m\nスケール 100 px"},
        // 1/100 + 1/50 of 0.5.
        {"a leg of 50 px", [](FakePlatform& f) { f.Click(30, 40); },
         "0.5 m\nスケール 100 px ・ 誤差 ±3% （±0.015 m）"},
        // 1/100 + 2/110 of 1.1.
        {"a leg of 60 px", [](FakePlatform& f) { f.Click(30, 100); },
         "1.1 m\nスケール 100 px ・ 誤差 ±2.8% （±0.031 m）"},
        {"kilometres", [](FakePlatform& f) { f.SelectUnit(1); },
         "1.1 km\nスケール 100 px ・ 誤差 ±2.8% （±0.031 km）"},
        {"Back", [](FakePlatform& f) { f.Press(f.Command1); },
         "0.5 km\nスケール 100 px ・ 誤差 ±3% （±0.015 km）"},
        // The readout keeps its text; the route and its error are gone.
        {"Accumulate", [](FakePlatform& f) { f.Press(f.Command4); }, "0.5 km\nスケール 100 px"},
        {"Back to one scale end", [](FakePlatform& f) { f.Press(f.Command1); }, ""},
        {"the scale end again", [](FakePlatform& f) { f.Click(200, 100); }, "0.5 km\nスケール 100 px"},
        {"a route again", [](FakePlatform& f) { f.Click(0, 0); f.Click(30, 40); },
         "1 km\nスケール 100 px ・ 誤差 ±3% （±0.03 km）"},
        {"Clear", [](FakePlatform& f) { f.Press(f.Command2); }, "0.5 km\nスケール 100 px"},
        {"metres", [](FakePlatform& f) { f.SelectUnit(0); }, "500 m\nスケール 100 px"},
        {"Reset", [](FakePlatform& f) { f.Press(f.Command5); }, ""},
    });
}

// Return writes the readout with the text as it is now; so does the tooltip.
TEST_F(ReadoutTip, ANewScaleValueTakesEffectWithTheReadout) {
    SetScale();
    AddRoute(2);
    fp.Paste("10");
    EXPECT_EQ(fp.Label2.toolTip, "0.5 m\nスケール 100 px ・ 誤差 ±3% （±0.015 m）");
    fp.Key(13);
    EXPECT_EQ(fp.Label2.caption, "5");
    EXPECT_EQ(fp.Label2.toolTip, "5 m\nスケール 100 px ・ 誤差 ±3% （±0.15 m）");
}

}  // namespace
}  // namespace varnholt
