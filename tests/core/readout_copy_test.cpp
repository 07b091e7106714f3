// Getting the readout out: the copy menu on the readout and its unit, what
// each item copies, and the announcement of each new readout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_fixture.h"
#include "overlay/keyboard_placement.h"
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
    EXPECT_EQ(CopiedText(PanelRoles(fp.ui.panel), Copy::Value), c.value);
    EXPECT_EQ(CopiedText(PanelRoles(fp.ui.panel), Copy::WithUnit), c.withUnit);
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

// The keyboard's way to the copy menu, from every place the focus can be
// but the entry box: each control of the panel, the panel itself, the
// overlay.
struct CopyKeyCase {
    const char* name;
    std::int16_t code, shift;
    bool repeat;
    enum { Nothing, Idle, Copies, Menu } does;  // Idle: taken, to no effect
};

void PrintTo(const CopyKeyCase& c, std::ostream* os) { *os << c.name; }

class CopyKeys : public CopyMenu, public ::testing::WithParamInterface<CopyKeyCase> {};

TEST_P(CopyKeys, FromEveryPlaceTheFocusCanBeOutsideTheEntryBox) {
    using Focus = fake::FakePlatform::Focus;
    const auto& c = GetParam();
    fp.desktop.menuChoice = 1;
    for (Focus on : {Focus::Button, Focus::Combo1, Focus::Panel, Focus::Overlay}) {
        fp.desktop.clipboard = "before";
        fp.desktop.menus.clear();
        fp.desktop.menuAt = nullptr;
        const std::int16_t after =
            on == Focus::Overlay ? fp.OverlayKey(c.code, c.shift, c.repeat) : fp.PanelKey(on, c.code, c.shift, c.repeat);
        const char* where = on == Focus::Overlay ? "on the overlay" : "on the panel";
        EXPECT_EQ(after, c.does == CopyKeyCase::Nothing ? c.code : 0) << where;
        EXPECT_EQ(fp.desktop.menus.size(), c.does == CopyKeyCase::Menu ? 1u : 0u) << where;
        if (c.does == CopyKeyCase::Menu) {
            EXPECT_EQ(fp.desktop.menuAt, &fp.Label2) << where;
            // Its owner, which stays active after it: where the key was.
            EXPECT_EQ(fp.desktop.menuOwner, on == Focus::Overlay ? static_cast<Window*>(&fp.Form2) : &fp.Form1)
                << where;
        }
        EXPECT_EQ(fp.desktop.clipboard, c.does == CopyKeyCase::Copies ? "1.1"
                                        : c.does == CopyKeyCase::Menu ? "1.1 km"
                                                                      : "before")
            << where;
    }
    EXPECT_EQ(State().RouteCount, 3);
    EXPECT_EQ(fp.Label2.caption, "1.1");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CopyKeys,
    ::testing::Values(CopyKeyCase{"CtrlC", KeyC, CtrlMask, false, CopyKeyCase::Copies},
                      CopyKeyCase{"MenuKey", KeyMenu, 0, false, CopyKeyCase::Menu},
                      CopyKeyCase{"ShiftF10", KeyF10, ShiftMask, false, CopyKeyCase::Menu},
                      // Held: the first press did it; the repeats are taken, idle.
                      CopyKeyCase{"HeldCtrlC", KeyC, CtrlMask, true, CopyKeyCase::Idle},
                      CopyKeyCase{"HeldMenuKey", KeyMenu, 0, true, CopyKeyCase::Idle},
                      CopyKeyCase{"C", KeyC, 0, false, CopyKeyCase::Nothing},
                      CopyKeyCase{"CtrlShiftC", KeyC, CtrlMask | ShiftMask, false, CopyKeyCase::Nothing},
                      CopyKeyCase{"CtrlAltC", KeyC, CtrlMask | AltMask, false, CopyKeyCase::Nothing},
                      CopyKeyCase{"F10", KeyF10, 0, false, CopyKeyCase::Nothing},
                      CopyKeyCase{"CtrlF10", KeyF10, CtrlMask, false, CopyKeyCase::Nothing},
                      CopyKeyCase{"ShiftMenuKey", KeyMenu, ShiftMask, false, CopyKeyCase::Nothing},
                      CopyKeyCase{"CtrlV", 'V', CtrlMask, false, CopyKeyCase::Nothing}),
    [](const auto& info) { return std::string(info.param.name); });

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
