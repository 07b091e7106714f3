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
        // The readout keeps its text, and the banked route its error.
        {"Accumulate", [](FakePlatform& f) { f.Press(f.Command4); },
         "0.5 km\nスケール 100 px ・ 誤差 ±3% （±0.015 km）"},
        {"Back to one scale end", [](FakePlatform& f) { f.Press(f.Command1); }, ""},
        {"the scale end again", [](FakePlatform& f) { f.Click(200, 100); },
         "0.5 km\nスケール 100 px ・ 誤差 ±3% （±0.015 km）"},
        {"a route again", [](FakePlatform& f) { f.Click(0, 0); f.Click(30, 40); },
         "1 km\nスケール 100 px ・ 誤差 ±3% （±0.03 km）"},
        {"Clear", [](FakePlatform& f) { f.Press(f.Command2); },
         "0.5 km\nスケール 100 px ・ 誤差 ±3% （±0.015 km）"},
        {"metres", [](FakePlatform& f) { f.SelectUnit(0); }, "500 m\nスケール 100 px ・ 誤差 ±3% （±15 m）"},
        {"Reset", [](FakePlatform& f) { f.Press(f.Command5); }, ""},
    });
}

// The band over a banked total: each banked route keeps the error it had at
// its own scale, and the shown band is their sum plus the current route's.
// A bar of 50 px standing for 1000 m; route A is one leg of 500 px, 10000 m
// good to 10000 × (1/50 + 1/500) = 220 m.
TEST_F(ReadoutTip, TheBandOfABankedTotalIsTheSumOfEachRoutesOwn) {
    auto routeA = [](FakePlatform& f) { f.Click(0, 0); f.Click(300, 400); };
    Walk({
        {"the scale", [](FakePlatform& f) { f.Paste("1000"); f.Click(100, 100); f.Click(150, 100); },
         "0 m\nスケール 50 px"},
        {"route A", routeA, "10000 m\nスケール 50 px ・ 誤差 ±2.2% （±220 m）"},
        {"Accumulate", [](FakePlatform& f) { f.Press(f.Command4); },
         "10000 m\nスケール 50 px ・ 誤差 ±2.2% （±220 m）"},
        // 20 m good to 20 × (1/50 + 1/1): the band is 240 m, not the whole
        // 10020 m times the short route's 102 %.
        {"a route of 1 px", [](FakePlatform& f) { f.Click(0, 0); f.Click(1, 0); },
         "10020 m\nスケール 50 px ・ 誤差 ±2.4% （±240 m）"},
        {"Accumulate", [](FakePlatform& f) { f.Press(f.Command4); },
         "10020 m\nスケール 50 px ・ 誤差 ±2.4% （±240 m）"},
        {"kilometres over the banked total", [](FakePlatform& f) { f.SelectUnit(1); },
         "10.0 km\nスケール 50 px ・ 誤差 ±2.4% （±0.24 km）"},
        {"metres again", [](FakePlatform& f) { f.SelectUnit(0); },
         "10020 m\nスケール 50 px ・ 誤差 ±2.4% （±240 m）"},
        {"route A again", routeA, "20020 m\nスケール 50 px ・ 誤差 ±2.3% （±460 m）"},
        // The readout shows only the banked total, so only its error.
        {"a scale text that is no number", [](FakePlatform& f) { f.Paste("1e3"); f.Key(13); },
         "10020 m\nスケール 50 px ・ 誤差 ±2.4% （±240 m）"},
        {"the scale text again and Clear",
         [](FakePlatform& f) { f.Paste("1000"); f.Key(13); f.Press(f.Command2); },
         "10020 m\nスケール 50 px ・ 誤差 ±2.4% （±240 m）"},
        {"Back to one scale end", [](FakePlatform& f) { f.Press(f.Command1); }, ""},
        // A new bar leaves the banked routes' errors as they were banked.
        {"a bar of 150 px", [](FakePlatform& f) { f.Click(250, 100); },
         "10020 m\nスケール 150 px ・ 誤差 ±2.4% （±240 m）"},
        {"Reset", [](FakePlatform& f) { f.Press(f.Command5); }, ""},
        {"route A after Reset",
         [&](FakePlatform& f) { f.Paste("1000"); f.Click(100, 100); f.Click(150, 100); routeA(f); },
         "10000 m\nスケール 50 px ・ 誤差 ±2.2% （±220 m）"},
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
