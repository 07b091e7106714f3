// The panel's controls on screens narrower than the container, and a panel
// whose title bar is taller than designed.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "core_fixture.h"
#include "panel/panel_layout.h"

namespace varnholt {
namespace {

constexpr PanelControl All[] = {
    PanelControl::Label1,   PanelControl::Label2,   PanelControl::Label3,   PanelControl::Label4,
    PanelControl::Label5,   PanelControl::Label6,   PanelControl::Text1,    PanelControl::Combo1,
    PanelControl::Command1, PanelControl::Command2, PanelControl::Command3, PanelControl::Command4,
    PanelControl::Command5,
};
constexpr PanelControl RightOfPrompt[] = {
    PanelControl::Label4,   PanelControl::Text1,    PanelControl::Combo1,   PanelControl::Command1,
    PanelControl::Command2, PanelControl::Command3, PanelControl::Command4, PanelControl::Command5,
};

// Where a control is after start-up, in the container: where the core put
// it, else where it was made.
ControlBox BoxOf(const fake::FakePlatform& fp, PanelControl c) {
    const auto placed = fp.Picture1.placed.find(c);
    if (placed == fp.Picture1.placed.end()) return DesignLayout().Of(c);
    const auto& [l, t, w, h] = placed->second;
    return {l, t, w, h};
}

struct Screen {
    int pixelsWide;
    float frameHeight;  // twips: what the panel's title bar and borders take
    float arrowExcess;  // twips: the drop-down's arrow beyond the design's
};

std::string NameOf(const Screen& s) {
    return std::to_string(s.pixelsWide) + " px wide, frame " + std::to_string(static_cast<int>(s.frameHeight)) +
           ", arrow " + std::to_string(static_cast<int>(s.arrowExcess));
}

class Started : public ::testing::TestWithParam<Screen> {
protected:
    fake::FakePlatform fp;
    void SetUp() override {
        fp.desktop.screenWidth = static_cast<float>(GetParam().pixelsWide) * TwipsPerPixel;
        fp.desktop.screenHeight = 480 * TwipsPerPixel;
        fp.Form1.frameHeight = GetParam().frameHeight;
        fp.Form1.height = design::PanelClientHeight + GetParam().frameHeight;
        fp.Combo1.arrowExcess = GetParam().arrowExcess;
        ASSERT_TRUE(fp.Start());
    }
    float ScreenWidth() const { return fp.desktop.screenWidth; }
    // The control's box in the panel's client area.
    ControlBox InPanel(PanelControl c) const {
        ControlBox b = BoxOf(fp, c);
        b.left += fp.Picture1.left;
        return b;
    }
    bool InsideClient(PanelControl c) const {
        const ControlBox b = InPanel(c);
        return b.left >= 0 && b.left + b.width <= fp.Form1.ScaleWidth() && b.top >= 0 &&
               b.top + b.height <= fp.Form1.ScaleHeight();
    }
};

TEST_P(Started, ThePanelLiesOnTheScreenAndEndsAboveTheOverlay) {
    EXPECT_GE(fp.Form1.left, 0);
    EXPECT_LE(fp.Form1.left + fp.Form1.width, ScreenWidth());
    EXPECT_LE(fp.Form1.top + fp.Form1.height, fp.Form2.top);
}

TEST_P(Started, TheReadoutAlwaysShowsAndEveryControlWhereThePromptCanMakeRoom) {
    // The narrowest screen on which the prompt can make room for them all.
    const float room = fp.Form1.frameWidth + fp.Picture1.width - (3855 - MinPromptWidth) + GetParam().arrowExcess;
    const bool all = ScreenWidth() >= room;
    for (PanelControl c : All) {
        SCOPED_TRACE(static_cast<int>(c));
        const bool readout = c == PanelControl::Label1 || c == PanelControl::Label2 || c == PanelControl::Label3;
        if (all || readout) {
            EXPECT_TRUE(InsideClient(c));
        }
    }
}

TEST_P(Started, ControlsRightOfThePromptNeverCoverIt) {
    const ControlBox prompt = BoxOf(fp, PanelControl::Label5);
    EXPECT_GE(prompt.width, MinPromptWidth);
    for (PanelControl c : RightOfPrompt) {
        SCOPED_TRACE(static_cast<int>(c));
        EXPECT_GE(BoxOf(fp, c).left, prompt.left + prompt.width);
    }
}

TEST_P(Started, TheEntryBoxAndTheDropDownKeepTheirTextRoomBesideTheirNeighbours) {
    const ControlBox text = BoxOf(fp, PanelControl::Text1);
    const ControlBox combo = BoxOf(fp, PanelControl::Combo1);
    EXPECT_EQ(text.width, 735);
    EXPECT_LE(text.left + text.width, combo.left);
    EXPECT_LE(combo.left + combo.width, BoxOf(fp, PanelControl::Command1).left);
    const bool room = BoxOf(fp, PanelControl::Label5).width > MinPromptWidth;
    if (room) {
        EXPECT_EQ(combo.width, 735 + GetParam().arrowExcess);
    }
}

TEST_P(Started, TheButtonRowsStayApart) {
    const ControlBox upper = BoxOf(fp, PanelControl::Command1);
    const ControlBox lower = BoxOf(fp, PanelControl::Command4);
    EXPECT_LE(upper.top + upper.height, lower.top);
    EXPECT_EQ(upper.height, lower.height);
    EXPECT_EQ(upper.height, BoxOf(fp, PanelControl::Command2).height);
}

// 96 dpi frames (28 px of caption and borders), then Wine's at 192 dpi
// (43 px, and an arrow 17 px wider), on screens from wide to narrower than
// the prompt can make room.
INSTANTIATE_TEST_SUITE_P(
    Screens, Started,
    ::testing::Values(Screen{1920, 420, 0}, Screen{800, 420, 0}, Screen{770, 420, 0}, Screen{750, 420, 0},
                      Screen{739, 420, 0}, Screen{683, 420, 0}, Screen{640, 420, 0}, Screen{480, 420, 0},
                      Screen{2560, 645, 255}, Screen{1366, 645, 255}, Screen{683, 645, 255},
                      Screen{640, 645, 255}, Screen{480, 645, 255}),
    [](const ::testing::TestParamInfo<Screen>& info) {
        std::string n = NameOf(info.param);
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(PanelLayout, AWideScreenKeepsTheDesignAndCentresTheContainer) {
    fake::FakePlatform fp;
    ASSERT_TRUE(fp.Start());
    for (PanelControl c : All) EXPECT_EQ(BoxOf(fp, c), DesignLayout().Of(c));
    EXPECT_EQ(fp.Picture1.left, 28300.0f / 2 - 11055.0f / 2);
}

TEST(PanelLayout, AScreenJustNarrowerThanThePanelNeedsWidensThePanelToHoldTheContainer) {
    // 750 px: the designed panel (screen less 500 twips) is 11 px too narrow.
    fake::FakePlatform fp;
    fp.desktop.screenWidth = 750 * TwipsPerPixel;
    ASSERT_TRUE(fp.Start());
    EXPECT_EQ(fp.Form1.width, 11055 + fp.Form1.frameWidth);
    EXPECT_EQ(fp.Form1.left, (fp.desktop.screenWidth - fp.Form1.width) / 2);
    EXPECT_EQ(fp.Picture1.left, 0);
    for (PanelControl c : All) EXPECT_EQ(BoxOf(fp, c), DesignLayout().Of(c));
    // The overlay keeps the panel's left edge.
    EXPECT_EQ(fp.Form2.left, fp.Form1.left);
}

TEST(PanelLayout, OnANarrowScreenThePromptGivesWayAndWrapsInTwoLines) {
    // 640 px: the panel spans the screen and is 1545 twips short of the
    // container; the prompt gives them.
    const PanelLayout l = LayOutPanel(9600, 9510, 1005, 11055, 0);
    EXPECT_EQ(l.containerLeft, 0);
    EXPECT_EQ(l.Of(PanelControl::Label5), (ControlBox{2280, 270, 3855 - 1545, 600}));
    EXPECT_EQ(l.Of(PanelControl::Command3).left, 10080 - 1545);
    EXPECT_EQ(l.Of(PanelControl::Command3).left + l.Of(PanelControl::Command3).width, 9510);
    EXPECT_EQ(l.Of(PanelControl::Label2), DesignLayout().Of(PanelControl::Label2));
}

TEST(PanelLayout, BeyondWhatThePromptCanGiveTheRightEndIsCut) {
    const PanelLayout l = LayOutPanel(7200, 7110, 1005, 11055, 0);
    EXPECT_EQ(l.Of(PanelControl::Label5).width, MinPromptWidth);
    EXPECT_EQ(l.Of(PanelControl::Text1).left, 6240 - (3855 - MinPromptWidth));
    EXPECT_GT(l.Of(PanelControl::Command3).left + l.Of(PanelControl::Command3).width, 7110);
}

TEST(PanelLayout, ALowClientAreaMovesTheControlsUpAndShortensOnlyTheButtons) {
    const PanelLayout l = LayOutPanel(28300, 28210, 825, 11055, 0);
    const PanelLayout d = DesignLayout();
    for (PanelControl c : All) {
        SCOPED_TRACE(static_cast<int>(c));
        const ControlBox b = l.Of(c);
        EXPECT_LE(b.top + b.height, 825);
        EXPECT_LE(b.top, d.Of(c).top);
        if (c >= PanelControl::Command1) {
            EXPECT_LT(b.height, d.Of(c).height);
        } else {
            EXPECT_EQ(b.height, d.Of(c).height);
        }
    }
    // The banked-total indicator stays below the readout.
    EXPECT_GE(l.Of(PanelControl::Label6).top,
              l.Of(PanelControl::Label2).top + l.Of(PanelControl::Label2).height);
}

TEST(PanelLayout, AResizeLaysTheControlsOutForTheNewClientArea) {
    // A desktop that learns the frame only once the panel is on the screen:
    // the client area it reports narrows after start-up.
    fake::FakePlatform fp;
    fp.desktop.screenWidth = 640 * TwipsPerPixel;
    fp.Form1.frameWidth = 0;
    ASSERT_TRUE(fp.Start());
    EXPECT_EQ(BoxOf(fp, PanelControl::Command3).left + 975, 9600);
    fp.Form1.frameWidth = 30;
    fp.Form1.SetWidth(fp.Form1.width - 1);
    EXPECT_EQ(BoxOf(fp, PanelControl::Command3).left + 975, fp.Form1.ScaleWidth());
}

TEST(PanelLayout, AFrameThatWouldReachTheOverlayLowersThePanel) {
    fake::FakePlatform fp;
    fp.Form1.frameHeight = 645;
    fp.Form1.height = design::PanelClientHeight + 645;
    ASSERT_TRUE(fp.Start());
    EXPECT_EQ(fp.Form1.height, 1970 - 500);
    EXPECT_EQ(fp.Form1.ScaleHeight(), 825);
    EXPECT_LT(BoxOf(fp, PanelControl::Command4).height, 425);
}

}  // namespace
}  // namespace varnholt
