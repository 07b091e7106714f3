// Getting the readout out: the copy menu on the readout and its unit, what
// each item copies, and the announcement of each new readout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_fixture.h"
#include "panel/readout_copy.h"

namespace varnholt {
namespace {

using test::CoreTest;

struct CopyCase {
    const char* readout;
    const char* unit;
    const char* value;
    const char* withUnit;
};

class CopyTable : public CoreTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopyTable, CopiesTheReadoutAsShown) {
    const auto& c = GetParam();
    fp.Label2.caption = c.readout;
    fp.Label3.caption = c.unit;
    EXPECT_EQ(CopiedText(fp.ui.panel, Copy::Value), c.value);
    EXPECT_EQ(CopiedText(fp.ui.panel, Copy::WithUnit), c.withUnit);
}

INSTANTIATE_TEST_SUITE_P(Readouts, CopyTable,
                         ::testing::Values(CopyCase{"1.1", "km", "1.1", "1.1 km"},
                                           CopyCase{"350.2", "m", "350.2", "350.2 m"},
                                           CopyCase{"0", "m", "0", "0 m"},
                                           CopyCase{"1E+20", "km", "1E+20", "1E+20 km"},
                                           // The design's full-width unit, before start-up sets it.
                                           CopyCase{"0", "ｍ", "0", "0 m"},
                                           CopyCase{"12", "ｋｍ", "12", "12 km"}));

class CopyMenu : public CoreTest {
protected:
    // A readout of 1.1 in kilometres: a 100-pixel bar standing for 1 km,
    // and a route of 50 and 60 pixels.
    void SetUp() override {
        CoreTest::SetUp();
        fp.SelectUnit(1);
        SetScale("1");
        AddRoute(3);
        ASSERT_EQ(fp.Label2.caption, "1.1");
        ASSERT_EQ(fp.Label3.caption, "km");
    }
    void RightClick(std::int16_t label, std::int16_t button = RightButton) {
        if (label == 2) fp.program.Label2_MouseUp(button, 0);
        if (label == 3) fp.program.Label3_MouseUp(button, 0);
    }
};

TEST_F(CopyMenu, EachItemCopiesItsText) {
    const std::vector<std::string> items{"数値をコピー", "単位付きでコピー"};
    for (std::int16_t label : {2, 3}) {
        fp.desktop.menuChoice = 0;
        RightClick(label);
        EXPECT_EQ(fp.desktop.clipboard, "1.1");
        fp.desktop.menuChoice = 1;
        RightClick(label);
        EXPECT_EQ(fp.desktop.clipboard, "1.1 km");
    }
    ASSERT_EQ(fp.desktop.menus.size(), 4u);
    for (const auto& m : fp.desktop.menus) EXPECT_EQ(m, items);
    EXPECT_EQ(fp.desktop.menuOwner, &fp.Form1);
}

TEST_F(CopyMenu, NoChoiceOrAnotherButtonCopiesNothingAndChangesNothing) {
    fp.desktop.clipboard = "before";
    const auto drawn = fp.surface.calls.size();
    const std::string label5 = fp.Label5.caption;
    fp.desktop.menuChoice = -1;
    RightClick(2);
    EXPECT_EQ(fp.desktop.menus.size(), 1u);
    fp.desktop.menuChoice = 0;
    for (std::int16_t button : {1, 4}) {
        RightClick(2, button);
        RightClick(3, button);
    }
    EXPECT_EQ(fp.desktop.menus.size(), 1u);
    EXPECT_EQ(fp.desktop.clipboard, "before");
    EXPECT_EQ(fp.surface.calls.size(), drawn);
    EXPECT_EQ(fp.Label2.caption, "1.1");
    EXPECT_EQ(fp.Label5.caption, label5);
    EXPECT_EQ(State().RouteCount, 3);
}

// Only real changes of the readout are announced: a recomputation that
// writes the same text again is not.
TEST_F(CoreTest, EachNewReadoutIsAnnouncedOnce) {
    SetScale("1");
    AddRoute(1);           // "0" again
    AddRoute(0);
    fp.Click(30, 40);      // 50 pixels: 0.5
    fp.Key(13);            // Return recomputes: still 0.5
    fp.Click(30, 100);     // 1.1
    fp.Press(fp.Command1); // back to 0.5
    fp.SelectUnit(0);      // the same unit again: 0.5
    fp.Press(fp.Command4); // banked: the readout keeps 0.5
    fp.Press(fp.Command5); // reset: 0
    EXPECT_EQ(fp.Label2.announced, (std::vector<std::string>{"0.5", "1.1", "0.5", "0"}));
    EXPECT_TRUE(fp.Label3.announced.empty());
    EXPECT_TRUE(fp.Label5.announced.empty());
}

}  // namespace
}  // namespace varnholt
