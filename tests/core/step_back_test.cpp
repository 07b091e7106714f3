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

// Goes into the labels just before the press, so a label still holding it was left alone, even
// where the program would otherwise have set the same text again.
constexpr const char* Before = "before";

// The values are the numbers of the Command buttons and index the button array in the test below;
// 3, the Exit button, has no row, so its entry there is null.
enum class Command { Back = 1, Clear = 2, Accumulate = 4, Reset = 5 };

// A row names the press, then what differs from a program with its scale set,
// the text "1" and no route: first what is stored before the press, then
// what the press leaves. Every field not named keeps its default.
struct CommandCase {
    const char* name;
    Command press;
    int scale = 2, route = 0;  // points stored before the press
    bool banked = false;       // a route of 1.1 m banked first
    const char* text = "1";    // the scale text at the press
    // A refused press keeps the route, so such a row has to repeat its route count here; otherwise
    // the default of 0 expects an empty one.
    int scaleAfter = 2, routeAfter = 0;
    double accumulated = 0;
    const char* label2 = Before;  // Before: left as it was
    bool label6 = false;
    bool command4 = false;
    const char* label5 = Before;     // Before: left as it was
    bool scalePromptShown = false;   // the overlay's prompt set again and shown
    Color back = SystemWindowColor;  // the box's color after the press
    bool focusToText1 = false;
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class CommandTable : public CoreTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandTable, WhatTheCommandLeavesBehind) {
    const auto& c = GetParam();
    fp.Paste("1");
    if (c.scale >= 1) fp.Click(100, 100);
    if (c.scale == 2) fp.Click(200, 100);
    // Three points measure 1.1 at scale text 1. Accumulate moves that into the total and empties
    // the route, so the row's own route starts from no points.
    if (c.banked) {
        AddRoute(3);
        fp.Press(fp.Command4);
    }
    AddRoute(c.route);
    // The points above were stored with a scale text of 1; the row's text goes in after them, so
    // it bears on the press alone.
    fp.Paste(c.text);
    fp.Label2.caption = Before;
    fp.Label5.caption = Before;
    fp.OverlayLabel1.caption = Before;
    fp.OverlayLabel1.visible = false;
    fp.focus = Focus::Panel;
    ForgetDrawing();

    fake::FakeButton* buttons[] = {nullptr, &fp.Command1, &fp.Command2, nullptr, &fp.Command4,
                                   &fp.Command5};
    fp.Press(*buttons[static_cast<int>(c.press)]);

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
    // Press gives the focus to the button before the handler runs, so Text1 here means that the
    // handler moved it.
    EXPECT_EQ(fp.focus == Focus::Text1, c.focusToText1);
    EXPECT_EQ(fp.Text1.text, c.press == Command::Reset ? "" : c.text);
    // Every erase puts the fill back; markers in red are filled red.
    EXPECT_EQ(fp.surface.fill, MarkColor);
    // DrawCall keeps the fill in force when the circle was drawn, so a fill changed too late shows
    // up here. A press that draws no circle passes without a check.
    for (const auto& call : fp.surface.calls) {
        if (call.kind == fake::DrawCall::Circle) {
            EXPECT_EQ(call.fill, call.color);
        }
    }
}

// GoogleTest builds the test's name from this, so each name must be unique in its suite and hold
// only letters, digits or underscores.
std::string CaseName(const ::testing::TestParamInfo<CommandCase>& info) { return info.param.name; }

using C = CommandCase;

// Back takes the newest point, route before scale. The scale text matters from two route points
// on: one point goes even with an empty box, while two with "0.0" are refused. Command4 stays
// enabled while at least two route points are left. With one left, the readout falls to the total,
// 1.1, or to 0 when nothing is banked.
INSTANTIATE_TEST_SUITE_P(
    Back, CommandTable,
    ::testing::Values(
        C{.name = "NothingStored", .press = Command::Back, .scale = 0, .scaleAfter = 0},
        C{.name = "OneScalePoint", .press = Command::Back, .scale = 1, .scaleAfter = 0,
          .label5 = ScalePrompt, .scalePromptShown = true},
        C{.name = "TwoScalePoints", .press = Command::Back, .scaleAfter = 1, .label5 = ScalePrompt,
          .scalePromptShown = true},
        C{.name = "OneRoutePointIgnoresAnEmptyBox", .press = Command::Back, .route = 1, .text = ""},
        C{.name = "TwoRoutePoints", .press = Command::Back, .route = 2, .routeAfter = 1, .label2 = "0"},
        C{.name = "ThreeRoutePoints", .press = Command::Back, .route = 3, .routeAfter = 2, .label2 = "0.5",
          .command4 = true},
        C{.name = "TwoRoutePointsWithATotal", .press = Command::Back, .route = 2, .banked = true,
          .routeAfter = 1, .accumulated = 1.1, .label2 = "1.1", .label6 = true},
        C{.name = "RefusedWithAnEmptyBox", .press = Command::Back, .route = 3, .text = "", .routeAfter = 3,
          .command4 = true, .label5 = EntryPrompt, .back = MarkColor, .focusToText1 = true},
        C{.name = "RefusedWithZeroScale", .press = Command::Back, .route = 2, .text = "0.0", .routeAfter = 2,
          .command4 = true, .label5 = EntryPrompt, .back = MarkColor, .focusToText1 = true}),
    CaseName);

// Clear needs no scale text and keeps the total, so the readout falls back to 1.1 or, with nothing
// banked, to 0. It is set even when the route was already empty.
INSTANTIATE_TEST_SUITE_P(
    Clear, CommandTable,
    ::testing::Values(
        C{.name = "EmptyRoute", .press = Command::Clear, .label2 = "0"},
        C{.name = "RouteWithATotal", .press = Command::Clear, .route = 3, .banked = true, .accumulated = 1.1,
          .label2 = "1.1", .label6 = true},
        C{.name = "EvenWithAnEmptyBox", .press = Command::Clear, .route = 3, .text = "", .label2 = "0"}),
    CaseName);

// Two points measure 0.5, so OntoATotal gives 1.1 + 0.5 = 1.6. An empty box and a lone point are
// refused, but a typed zero is accepted and banks 0, unlike Back, which refuses "0.0". Label2 is
// left as it was in each row.
INSTANTIATE_TEST_SUITE_P(
    Accumulate, CommandTable,
    ::testing::Values(
        C{.name = "Route", .press = Command::Accumulate, .route = 3, .accumulated = 1.1, .label6 = true},
        C{.name = "OntoATotal", .press = Command::Accumulate, .route = 2, .banked = true, .accumulated = 1.6,
          .label6 = true},
        C{.name = "ZeroScaleBanksZero", .press = Command::Accumulate, .route = 3, .text = "0",
          .label6 = true},
        C{.name = "RefusedWithAnEmptyBox", .press = Command::Accumulate, .route = 3, .text = "",
          .routeAfter = 3, .command4 = true, .label5 = EntryPrompt, .back = MarkColor,
          .focusToText1 = true},
        C{.name = "RefusedWithALonePoint", .press = Command::Accumulate, .route = 2, .banked = true,
          .text = ".", .routeAfter = 2, .accumulated = 1.1, .label6 = true, .command4 = true,
          .label5 = EntryPrompt, .back = MarkColor, .focusToText1 = true}),
    CaseName);

// Reset drops the total as well and needs no scale text. The prompts come back only when a scale
// end was stored, so NothingStored leaves Label5 alone yet still sets the readout, empties the box
// and moves the focus there.
INSTANTIATE_TEST_SUITE_P(
    Reset, CommandTable,
    ::testing::Values(
        C{.name = "NothingStored", .press = Command::Reset, .scale = 0, .scaleAfter = 0, .label2 = "0",
          .focusToText1 = true},
        C{.name = "OneScalePoint", .press = Command::Reset, .scale = 1, .scaleAfter = 0, .label2 = "0",
          .label5 = ScalePrompt, .scalePromptShown = true, .focusToText1 = true},
        C{.name = "Everything", .press = Command::Reset, .route = 5, .banked = true, .scaleAfter = 0,
          .label2 = "0", .label5 = ScalePrompt, .scalePromptShown = true, .focusToText1 = true},
        C{.name = "EvenWithAnEmptyBox", .press = Command::Reset, .route = 2, .text = "", .scaleAfter = 0,
          .label2 = "0", .label5 = ScalePrompt, .scalePromptShown = true, .focusToText1 = true}),
    CaseName);

class StepBackDrawing : public CoreTest {
protected:
    // Expected calls for taking back route point k: its leg in the background color, then its
    // marker. Point 0 has no leg before it. The leg runs from k - 1 to k, the direction in which a
    // click draws it.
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
    // Zeroed so that captions set during the set-up do not count.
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
    // One scale serves both rounds: each press empties the route, so the second AddRoute starts a
    // new one.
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
    // The erased leg starts at path[1] and paints over the marker there, so what remains has to be
    // drawn again. The repaint puts the markers before the leg, whereas a click draws the leg
    // first.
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
    // With no point left there is nothing to repaint, so the second Back only erases.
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
    // The filter drops x, but the key still resets the color. The scale is set, so the prompt
    // turns from EntryPrompt to PointPrompt; without a full scale it would stay.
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
    // The third point was taken back, so the new leg starts at the second, path[1].
    EXPECT_EQ(Drawn(), (std::vector<std::string>{Segment(RoutePath()[1], {55, 66}, MarkColor),
                                                 Marker({55, 66}, MarkColor)}));
}

}  // namespace
}  // namespace varnholt
