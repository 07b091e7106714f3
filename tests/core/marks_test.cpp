// The overlay's marks: the mapping to its surface, and erasing and
// redrawing them around a minimise and a restore.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_fixture.h"

namespace varnholt {
namespace {

using test::Add;
using test::CoreTest;

TEST(MapToOverlay, DividesTheFramePositionBy14AndShiftsYBy8) {
    fake::FakeWindow Form2;
    Form2.left = 250;
    Form2.top = 1970;
    const OverlayPoint p = MapToOverlay(Form2, {100, 200});
    EXPECT_EQ(p.x, 82.14286041259766f);
    EXPECT_EQ(p.y, 67.28571319580078f);
    // The pixel's own twips-per-pixel would put it elsewhere.
    EXPECT_NE(p.x, static_cast<float>(100 - 250.0 / 15));
    EXPECT_NE(p.y, static_cast<float>((200 - 1970.0 / 15) + 8));

    const OverlayPoint origin = MapToOverlay(Form2, {0, 0});
    EXPECT_EQ(origin.x, static_cast<float>(-250.0 / 14));
    EXPECT_EQ(origin.y, static_cast<float>(-1970.0 / 14 + 8));
}

TEST(MapToOverlay, RoundsToFloatOnceAtTheEnd) {
    // A coordinate above 2^24 loses its last bit if it is made a float first.
    fake::FakeWindow Form2;
    Form2.left = 14;
    Form2.top = 0;
    EXPECT_EQ(MapToOverlay(Form2, {16777217, 0}).x, 16777216.0f);
    EXPECT_EQ(MapToOverlay(Form2, {16777219, 0}).x, 16777218.0f);
}

TEST_F(CoreTest, MarksFollowTheOverlayWhereItIsNow) {
    SetScale();
    fp.Form2.left = 0;
    fp.Form2.top = 0;
    ForgetDrawing();
    fp.Click(10, 20);
    ASSERT_EQ(fp.surface.calls.size(), 1u);
    EXPECT_EQ(fp.surface.calls[0].a, (OverlayPoint{10, 28}));
    EXPECT_EQ(fp.surface.calls[0].radius, 2.0f);
}

class MinimiseRestore : public CoreTest {
protected:
    // The user's minimise and restore; the double raises the resize.
    void Minimise() { fp.Form1.SetState(WindowState::Minimised); }
    void Restore() { fp.Form1.SetState(WindowState::Normal); }
    // Every marker (scale, then route), then every segment.
    std::vector<std::string> AllMarks(Color c, int route) const {
        std::vector<std::string> out{Marker({100, 100}, c), Marker({200, 100}, c)};
        const auto path = RoutePath();
        for (int i = 0; i < route; ++i) out.push_back(Marker(path[i], c));
        for (int i = 0; i + 1 < route; ++i) out.push_back(Segment(path[i], path[i + 1], c));
        return out;
    }
};

TEST_F(MinimiseRestore, ErasesThenHidesAndShowsThenRedraws) {
    SetScale();
    AddRoute(3);
    ForgetDrawing();
    Minimise();
    std::vector<std::string> expected{Fill(OverlayBackColor)};
    Add(expected, AllMarks(OverlayBackColor, 3));
    expected.push_back(Fill(MarkColor));
    EXPECT_EQ(Drawn(), expected);
    EXPECT_FALSE(fp.Form2.visible);

    // A second minimise notification erases again and stays hidden.
    ForgetDrawing();
    fp.program.Form1_Resize();
    EXPECT_EQ(Drawn(), expected);
    EXPECT_FALSE(fp.Form2.visible);

    ForgetDrawing();
    Restore();
    EXPECT_TRUE(fp.Form2.visible);
    EXPECT_EQ(Drawn(), AllMarks(MarkColor, 3));
    EXPECT_EQ(State().RouteCount, 3);
}

TEST_F(MinimiseRestore, OneRoutePointHasNoSegment) {
    SetScale();
    AddRoute(1);
    ForgetDrawing();
    fp.program.Form1_Resize();  // a notification in the normal state
    EXPECT_EQ(Drawn(), AllMarks(MarkColor, 1));
}

TEST_F(MinimiseRestore, WithoutPointsNothingIsDrawn) {
    ForgetDrawing();
    Minimise();
    EXPECT_FALSE(fp.Form2.visible);
    Restore();
    EXPECT_TRUE(fp.Form2.visible);
    for (const auto& call : fp.surface.calls) EXPECT_EQ(call.kind, fake::DrawCall::Fill);
    EXPECT_EQ(fp.surface.fill, MarkColor);
}

TEST_F(MinimiseRestore, MaximisedChangesNothing) {
    SetScale();
    ForgetDrawing();
    fp.Form1.SetState(WindowState::Maximised);
    EXPECT_TRUE(Drawn().empty());
    EXPECT_TRUE(fp.Form2.visible);
}

}  // namespace
}  // namespace varnholt
