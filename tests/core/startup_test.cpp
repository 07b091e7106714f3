// Start-up, a second instance, Exit and closing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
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

    // The panel is 500 twips narrower than the screen and centred: 28800 - 500 = 28300, which
    // leaves (28800 - 28300) / 2 = 250 on each side. Picture1 is centred in it at 14150 - 5527.5 =
    // 8622.5.
    EXPECT_EQ(fp.Form1.width, 28300);
    EXPECT_EQ(fp.Form1.top, 500);
    EXPECT_EQ(fp.Form1.left, 250);
    EXPECT_EQ(fp.Picture1.left, 28300.0f / 2 - 11055.0f / 2);
    EXPECT_EQ(fp.Form2.left, 250);
    EXPECT_EQ(fp.Form2.width, 28300);
    EXPECT_EQ(fp.Form2.top, 1970);
    EXPECT_EQ(fp.Form2.height, 16200 - 2500);
    EXPECT_EQ(fp.OverlayLabel1.left, 0);
    // The label is measured in pixels while the windows are in twips, 15 to a pixel.
    EXPECT_EQ(fp.OverlayLabel1.width, 28300.0f / 15);
    // The order counts: Windows takes layered attributes only for a window that already has the
    // layered style.
    EXPECT_EQ(fp.desktop.styleCalls,
              (std::vector<std::string>{"SetWindowLongW -20 524288",
                                        "SetLayeredWindowAttributes 0 100 2"}));
}

TEST(StartUp, StepsRunInOrder) {
    fake::FakePlatform fp;
    std::vector<std::string> seen;
    // Show calls onShow after the window turns visible but before it reports to the resize filter,
    // so each entry captures what was set before that Show.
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
    // This replaces the hook that the double's constructor installed, so it has to call
    // Combo1_Click itself, or the choice of unit would not reach the program. SetListIndex stores
    // the index before it calls the hook.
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

// Both windows, in twips, as the user could see them at this moment.
std::string Windows(const fake::FakePlatform& fp) {
    auto where = [](const char* name, const fake::FakeWindow& w) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%s %s %g,%g %gx%g", name, w.visible ? "shown" : "hidden", w.left,
                      w.top, w.width, w.height);
        return std::string(buf);
    };
    return where("panel", fp.Form1) + "; " + where("overlay", fp.Form2);
}

TEST(StartUp, EveryHandlerCallInOrderWithTheWindowsAsTheyAre) {
    // What the program is called with, and every show and hide, as a desktop
    // delivers them: the width change raises the resize at once, and so does
    // the panel's first show.
    fake::FakePlatform fp;
    std::vector<std::string> seen;
    // Deliver calls onEvent before the handler, so each line shows the windows as the handler
    // finds them, not as it leaves them.
    fp.onEvent = [&](std::string_view handler) { seen.push_back(std::string(handler) + ": " + Windows(fp)); };
    // The hook fires inside the change of visibility, ahead of the resize report; that is why the
    // panel's visibility line stands before its second Form1_Resize. The overlay's own size
    // changes leave no line, because the double gives Form2 no onResize hook.
    fp.Form1.onVisibility = [&] { seen.push_back("panel visibility: " + Windows(fp)); };
    fp.Form2.onVisibility = [&] { seen.push_back("overlay visibility: " + Windows(fp)); };
    ASSERT_TRUE(fp.Start());
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "Form1_Load: panel hidden 0,0 13905x1425; overlay hidden 0,0 12945x8985",
                        "Form1_Resize: panel hidden 0,0 28300x1425; overlay hidden 0,0 12945x8985",
                        // The early show: at the design place, before the overlay is set up.
                        "overlay visibility: panel hidden 0,0 28300x1425; overlay shown 0,0 12945x8985",
                        "panel visibility: panel shown 250,500 28300x1425; overlay shown 250,1970 28300x13700",
                        "Form1_Resize: panel shown 250,500 28300x1425; overlay shown 250,1970 28300x13700",
                        "Combo1_Click: panel shown 250,500 28300x1425; overlay shown 250,1970 28300x13700",
                        "Text1_GotFocus: panel shown 250,500 28300x1425; overlay shown 250,1970 28300x13700",
                    }));
    EXPECT_TRUE(fp.surface.calls.empty());
}

TEST(StartUp, OverlayIsPlacedByThePanelsWidthAsReadBack) {
    // A desktop may not give the panel the width it was asked for.
    fake::FakePlatform fp;
    fp.desktop.screenWidth = 28800;
    // Writing the field skips SetWidth and thus the resize event. It happens in the overlay's
    // early show, after the panel asked for 28300 but before the overlay is placed: the overlay's
    // left becomes 14400 - 10000 = 4400, while its width stays 28300.
    fp.Form2.onShow = [&] { fp.Form1.width = 20000; };
    ASSERT_TRUE(fp.Start());
    EXPECT_EQ(fp.Form2.left, 28800.0f / 2 - 20000.0f / 2);
    EXPECT_EQ(fp.Form2.width, 28300);
}

TEST(StartUp, ASecondInstanceShowsTheRunningOneAndEndsWithNoWindowOfItsOwn) {
    fake::FakePlatform fp;
    fp.desktop.anotherInstance = true;
    // Start stops before Form1_Load when the start-up check finds another instance. The double's
    // End only sets a flag and returns, so the zero shows prove that no window follows it.
    EXPECT_FALSE(fp.Start());
    EXPECT_TRUE(fp.desktop.runningShownBeforeEnd);
    EXPECT_TRUE(fp.desktop.ended);
    EXPECT_EQ(fp.Form1.shows + fp.Form2.shows, 0);
    EXPECT_TRUE(fp.desktop.styleCalls.empty());
}

TEST(StartUp, TheOnlyInstanceShowsNoOtherOne) {
    fake::FakePlatform fp;
    ASSERT_TRUE(fp.Start());
    EXPECT_FALSE(fp.desktop.runningShown);
}

class Ending : public test::CoreTest {};

TEST_F(Ending, ExitEndsWithoutTheClosingSteps) {
    fp.Press(fp.Command3);
    EXPECT_TRUE(fp.desktop.ended);
    // FakeWindow::Close is what sets closed, so false here means that Exit did not go through
    // Form1_Unload, which closes the overlay.
    EXPECT_FALSE(fp.Form2.closed);
}

TEST_F(Ending, ClosingThePanelClosesTheOverlay) {
    fp.program.Form1_Unload();
    EXPECT_TRUE(fp.Form2.closed);
}

TEST_F(Ending, TheOverlayRefusesToCloseByItselfAndKeepsTheMeasurement) {
    SetScale();
    AddRoute(1);
    ForgetDrawing();
    // True cancels the close. The drawing record was emptied first, so an empty list shows that
    // refusing repaints nothing.
    EXPECT_TRUE(fp.program.Form2_QueryUnload());
    EXPECT_FALSE(fp.Form2.closed);
    EXPECT_EQ(fp.State().RouteCount, 1);
    EXPECT_TRUE(fp.surface.calls.empty());
}

}  // namespace
}  // namespace varnholt
