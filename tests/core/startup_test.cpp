// Start-up, a second instance, Exit and closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_fixture.h"

namespace varnholt {
namespace {

using Focus = fake::FakePlatform::Focus;

TEST(StartUp, LaysOutBothWindowsForTheScreen) {
    fake::FakePlatform fp;
    fp.desktop.screenWidth = 28800;
    fp.desktop.screenHeight = 16200;
    ASSERT_TRUE(fp.Start());

    EXPECT_EQ(fp.Form1.width, 28300);
    EXPECT_EQ(fp.Form1.top, 500);
    EXPECT_EQ(fp.Form1.left, 250);
    EXPECT_EQ(fp.Picture1.left, 28300.0f / 2 - 11055.0f / 2);
    EXPECT_EQ(fp.Form2.left, 250);
    EXPECT_EQ(fp.Form2.width, 28300);
    EXPECT_EQ(fp.Form2.top, 1970);
    EXPECT_EQ(fp.Form2.height, 16200 - 2500);
    EXPECT_EQ(fp.OverlayLabel1.left, 0);
    EXPECT_EQ(fp.OverlayLabel1.width, 28300.0f / 15);
    EXPECT_EQ(fp.desktop.styleCalls,
              (std::vector<std::string>{"SetWindowLongW -20 524288",
                                        "SetLayeredWindowAttributes 0 100 2"}));
}

TEST(StartUp, StepsRunInOrder) {
    fake::FakePlatform fp;
    std::vector<std::string> seen;
    fp.Form2.onShow = [&] {
        // The panel is placed and the overlay is still at its design size.
        seen.push_back("overlay shown; panel at " + std::to_string(fp.Form1.left) +
                       ", overlay width " + std::to_string(fp.Form2.width));
    };
    fp.Form1.onShow = [&] {
        seen.push_back("panel shown; overlay at " + std::to_string(fp.Form2.left) + ", " +
                       std::to_string(fp.desktop.styleCalls.size()) + " style calls, unit " +
                       std::to_string(fp.Combo1.index));
    };
    fp.Combo1.onSelect = [&] {
        seen.push_back("unit selected; panel visible " + std::to_string(fp.Form1.visible));
        fp.program.Combo1_Click();
    };
    ASSERT_TRUE(fp.Start());
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "overlay shown; panel at 250.000000, overlay width 12945.000000",
                        "panel shown; overlay at 250.000000, 2 style calls, unit -1",
                        "unit selected; panel visible 1"}));
    EXPECT_EQ(fp.Form1.shows, 1);
    EXPECT_EQ(fp.Form2.shows, 1);
}

TEST(StartUp, EndsWithMetresAReadoutOfZeroAndTheFocusInTheBox) {
    fake::FakePlatform fp;
    ASSERT_TRUE(fp.Start());
    EXPECT_EQ(fp.Combo1.index, 0);
    EXPECT_EQ(fp.Label3.caption, "m");
    EXPECT_EQ(fp.Label2.caption, "0");
    EXPECT_EQ(fp.focus, Focus::Text1);
    EXPECT_FALSE(fp.Command4.enabled);
    EXPECT_FALSE(fp.Label6.visible);
    EXPECT_EQ(fp.Label5.caption, ScalePrompt);
    EXPECT_TRUE(fp.OverlayLabel1.visible);
    EXPECT_TRUE(fp.surface.calls.empty());
}

TEST(StartUp, OverlayIsPlacedByThePanelsWidthAsReadBack) {
    // A desktop may not give the panel the width it was asked for.
    fake::FakePlatform fp;
    fp.desktop.screenWidth = 28800;
    fp.Form2.onShow = [&] { fp.Form1.width = 20000; };
    ASSERT_TRUE(fp.Start());
    EXPECT_EQ(fp.Form2.left, 28800.0f / 2 - 20000.0f / 2);
    EXPECT_EQ(fp.Form2.width, 28300);
}

TEST(StartUp, ASecondInstanceEndsAtOnceAndShowsNothing) {
    fake::FakePlatform fp;
    fp.desktop.anotherInstance = true;
    EXPECT_FALSE(fp.Start());
    EXPECT_TRUE(fp.desktop.ended);
    EXPECT_EQ(fp.Form1.shows + fp.Form2.shows, 0);
    EXPECT_TRUE(fp.desktop.styleCalls.empty());
}

TEST(Ending, ExitEndsWithoutTheClosingSteps) {
    fake::FakePlatform fp;
    ASSERT_TRUE(fp.Start());
    fp.Press(fp.Command3);
    EXPECT_TRUE(fp.desktop.ended);
    EXPECT_FALSE(fp.Form2.closed);
}

TEST(Ending, ClosingThePanelClosesTheOverlay) {
    fake::FakePlatform fp;
    ASSERT_TRUE(fp.Start());
    fp.program.Form1_Unload();
    EXPECT_TRUE(fp.Form2.closed);
}

TEST(Ending, TheOverlayRefusesToCloseByItselfAndKeepsTheMeasurement) {
    fake::FakePlatform fp;
    ASSERT_TRUE(fp.Start());
    fp.Paste("1");
    fp.Click(100, 100);
    fp.Click(200, 100);
    fp.Click(0, 0);
    fp.surface.calls.clear();
    EXPECT_TRUE(fp.program.Form2_QueryUnload());
    EXPECT_FALSE(fp.Form2.closed);
    EXPECT_EQ(fp.State().RouteCount, 1);
    EXPECT_TRUE(fp.surface.calls.empty());
}

}  // namespace
}  // namespace varnholt
