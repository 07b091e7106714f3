// Back, Clear, Accumulate and Reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_fixture.h"

namespace varnholt {
namespace {

using test::Add;
using test::CoreTest;
using Focus = fake::FakePlatform::Focus;

constexpr const char* Before = "before";

struct CommandCase {
    const char* name;
    int scale, route;  // points stored before the press
    bool banked;       // a route of 1.1 m banked first
    const char* text;  // the scale text at the press
    int command;       // 1 Back, 2 Clear, 4 Accumulate, 5 Reset
    int scaleAfter, routeAfter;
    double accumulated;
    const char* label2;  // Before: left as it was
    bool label6;
    bool command4;
    const char* label5;    // Before: left as it was
    bool scalePromptShown; // the overlay's prompt set again and shown
    Color back;
    bool focusToText1;
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class CommandTable : public CoreTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandTable, WhatTheCommandLeavesBehind) {
    const auto& c = GetParam();
    fp.Paste("1");
    if (c.scale >= 1) fp.Click(100, 100);
    if (c.scale == 2) fp.Click(200, 100);
    if (c.banked) {
        AddRoute(3);
        fp.Press(fp.Command4);
    }
    AddRoute(c.route);
    fp.Paste(c.text);
    fp.Label2.caption = Before;
    fp.Label5.caption = Before;
    fp.OverlayLabel1.caption = Before;
    fp.OverlayLabel1.visible = false;
    fp.focus = Focus::Panel;
    ForgetDrawing();

    fake::FakeButton* buttons[] = {nullptr, &fp.Command1, &fp.Command2, nullptr, &fp.Command4,
                                   &fp.Command5};
    fp.Press(*buttons[c.command]);

    EXPECT_EQ(State().ScaleCount, c.scaleAfter);
    EXPECT_EQ(State().RouteCount, c.routeAfter);
    EXPECT_DOUBLE_EQ(State().Accumulated, c.accumulated);
    EXPECT_EQ(fp.Label2.caption, c.label2);
    EXPECT_EQ(fp.Label6.visible, c.label6);
    EXPECT_EQ(fp.Command4.enabled, c.command4);
    EXPECT_EQ(fp.Label5.caption, c.label5);
    EXPECT_EQ(fp.OverlayLabel1.caption, c.scalePromptShown ? ScalePrompt : Before);
    EXPECT_EQ(fp.OverlayLabel1.visible, c.scalePromptShown);
    EXPECT_EQ(fp.Text1.back, c.back);
    EXPECT_EQ(fp.focus == Focus::Text1, c.focusToText1);
    EXPECT_EQ(fp.Text1.text, c.command == 5 ? "" : c.text);
    // Every erase puts the fill back; markers in red are filled red.
    EXPECT_EQ(fp.surface.fill, MarkColor);
    for (const auto& call : fp.surface.calls) {
        if (call.kind == fake::DrawCall::Circle) {
            EXPECT_EQ(call.fill, call.color);
        }
    }
}

std::string CaseName(const ::testing::TestParamInfo<CommandCase>& info) { return info.param.name; }

constexpr Color Normal = SystemWindowColor;
using C = CommandCase;

INSTANTIATE_TEST_SUITE_P(
    Back, CommandTable,
    ::testing::Values(
        C{"NothingStored", 0, 0, false, "1", 1, 0, 0, 0, Before, false, false, Before, false, Normal, false},
        C{"OneScalePoint", 1, 0, false, "1", 1, 0, 0, 0, Before, false, false, ScalePrompt, true, Normal, false},
        C{"TwoScalePoints", 2, 0, false, "1", 1, 1, 0, 0, Before, false, false, ScalePrompt, true, Normal, false},
        C{"OneRoutePointIgnoresAnEmptyBox", 2, 1, false, "", 1, 2, 0, 0, Before, false, false, Before, false, Normal, false},
        C{"TwoRoutePoints", 2, 2, false, "1", 1, 2, 1, 0, "0", false, false, Before, false, Normal, false},
        C{"ThreeRoutePoints", 2, 3, false, "1", 1, 2, 2, 0, "0.5", false, true, Before, false, Normal, false},
        C{"TwoRoutePointsWithATotal", 2, 2, true, "1", 1, 2, 1, 1.1, "1.1", true, false, Before, false, Normal, false},
        C{"RefusedWithAnEmptyBox", 2, 3, false, "", 1, 2, 3, 0, Before, false, true, EntryPrompt, false, MarkColor, true},
        C{"RefusedWithZeroScale", 2, 2, false, "0.0", 1, 2, 2, 0, Before, false, true, EntryPrompt, false, MarkColor, true}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Clear, CommandTable,
    ::testing::Values(
        C{"EmptyRoute", 2, 0, false, "1", 2, 2, 0, 0, "0", false, false, Before, false, Normal, false},
        C{"RouteWithATotal", 2, 3, true, "1", 2, 2, 0, 1.1, "1.1", true, false, Before, false, Normal, false},
        C{"EvenWithAnEmptyBox", 2, 3, false, "", 2, 2, 0, 0, "0", false, false, Before, false, Normal, false}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Accumulate, CommandTable,
    ::testing::Values(
        C{"Route", 2, 3, false, "1", 4, 2, 0, 1.1, Before, true, false, Before, false, Normal, false},
        C{"OntoATotal", 2, 2, true, "1", 4, 2, 0, 1.6, Before, true, false, Before, false, Normal, false},
        C{"ZeroScaleBanksZero", 2, 3, false, "0", 4, 2, 0, 0, Before, true, false, Before, false, Normal, false},
        C{"RefusedWithAnEmptyBox", 2, 3, false, "", 4, 2, 3, 0, Before, false, true, EntryPrompt, false, MarkColor, true},
        C{"RefusedWithALonePoint", 2, 2, true, ".", 4, 2, 2, 1.1, Before, true, true, EntryPrompt, false, MarkColor, true}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Reset, CommandTable,
    ::testing::Values(
        C{"NothingStored", 0, 0, false, "1", 5, 0, 0, 0, "0", false, false, Before, false, Normal, true},
        C{"OneScalePoint", 1, 0, false, "1", 5, 0, 0, 0, "0", false, false, ScalePrompt, true, Normal, true},
        C{"Everything", 2, 5, true, "1", 5, 0, 0, 0, "0", false, false, ScalePrompt, true, Normal, true},
        C{"EvenWithAnEmptyBox", 2, 2, false, "", 5, 0, 0, 0, "0", false, false, ScalePrompt, true, Normal, true}),
    CaseName);

class StepBackDrawing : public CoreTest {
protected:
    std::vector<std::string> ErasedRoutePoint(int k) const {
        const auto path = RoutePath();
        std::vector<std::string> out;
        if (k > 0) out.push_back(Segment(path[k - 1], path[k], OverlayBackColor));
        Add(out, ErasedMarker(path[k]));
        return out;
    }
    static constexpr ScreenPoint S0{100, 100}, S1{200, 100};
};

TEST_F(StepBackDrawing, ResetErasesSevenPointsLastFirst) {
    SetScale();
    AddRoute(5);
    ForgetDrawing();
    fp.Label5.captionSets = fp.OverlayLabel1.captionSets = 0;
    fp.Press(fp.Command5);
    // Once for each scale end taken back.
    EXPECT_EQ(fp.Label5.captionSets, 2);
    EXPECT_EQ(fp.OverlayLabel1.captionSets, 2);
    std::vector<std::string> expected;
    for (int k = 4; k >= 0; --k) Add(expected, ErasedRoutePoint(k));
    Add(expected, ErasedMarker(S1));
    Add(expected, ErasedMarker(S0));
    EXPECT_EQ(Drawn(), expected);
}

TEST_F(StepBackDrawing, ClearAndAccumulateEraseTheRouteWithoutRepainting) {
    SetScale();
    for (auto* button : {&fp.Command2, &fp.Command4}) {
        AddRoute(3);
        ForgetDrawing();
        fp.Press(*button);
        std::vector<std::string> expected;
        for (int k = 2; k >= 0; --k) Add(expected, ErasedRoutePoint(k));
        EXPECT_EQ(Drawn(), expected);
    }
}

TEST_F(StepBackDrawing, BackOnARouteErasesTheLastLegThenRepaintsWhatRemains) {
    SetScale();
    AddRoute(3);
    ForgetDrawing();
    fp.Press(fp.Command1);
    const auto path = RoutePath();
    auto expected = ErasedRoutePoint(2);
    Add(expected, {Marker(S0, MarkColor), Marker(S1, MarkColor), Marker(path[0], MarkColor),
                   Marker(path[1], MarkColor), Segment(path[0], path[1], MarkColor)});
    EXPECT_EQ(Drawn(), expected);
}

TEST_F(StepBackDrawing, BackOnTheOnlyRoutePointRepaintsTheScale) {
    SetScale();
    AddRoute(1);
    ForgetDrawing();
    fp.Press(fp.Command1);
    auto expected = ErasedRoutePoint(0);
    Add(expected, {Marker(S0, MarkColor), Marker(S1, MarkColor)});
    EXPECT_EQ(Drawn(), expected);
}

TEST_F(StepBackDrawing, BackOnTheScaleRepaintsTheFirstEnd) {
    SetScale();
    ForgetDrawing();
    fp.Press(fp.Command1);
    auto expected = ErasedMarker(S1);
    expected.push_back(Marker(S0, MarkColor));
    EXPECT_EQ(Drawn(), expected);
    ForgetDrawing();
    fp.Press(fp.Command1);
    EXPECT_EQ(Drawn(), ErasedMarker(S0));
}

TEST_F(StepBackDrawing, RefusedBackDrawsNothing) {
    SetScale();
    AddRoute(2);
    fp.Paste("");
    ForgetDrawing();
    fp.Press(fp.Command1);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(StepBackDrawing, TheRedBoxStaysUntilTheNextKeystroke) {
    SetScale();
    AddRoute(2);
    fp.Paste("");
    fp.Press(fp.Command1);
    ASSERT_EQ(fp.Text1.back, MarkColor);
    fp.Press(fp.Command2);
    EXPECT_EQ(fp.Text1.back, MarkColor);
    fp.Key('x');
    EXPECT_EQ(fp.Text1.back, SystemWindowColor);
    EXPECT_EQ(fp.Label5.caption, PointPrompt);
}

TEST_F(StepBackDrawing, AfterBackTheNextRoutePointJoinsTheRemainingRoute) {
    SetScale();
    AddRoute(3);
    fp.Press(fp.Command1);
    ForgetDrawing();
    fp.Click(55, 66);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{Segment(RoutePath()[1], {55, 66}, MarkColor),
                                                 Marker({55, 66}, MarkColor)}));
}

}  // namespace
}  // namespace varnholt
