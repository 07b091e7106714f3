// Every signed 16-bit code through the entry box's key filter, against the
// rule table: Return, the digits and Backspace pass, "." passes only into a
// text without one, everything else is cancelled; every code clears the
// error color, and with both scale points set brings the point prompt back.
#include <gtest/gtest.h>

#include "double/fake_platform.h"

namespace varnholt {
namespace {

bool RuleTablePasses(int code, bool textHasDot) {
    if (code == 13 || code == 8) return true;
    if (code >= '0' && code <= '9') return true;
    if (code == '.') return !textHasDot;
    return false;
}

struct Box {
    const char* text;
    bool bothScalePoints;
    friend void PrintTo(const Box& b, std::ostream* os) {
        *os << '"' << b.text << '"' << (b.bothScalePoints ? " with the scale set" : "");
    }
};

class KeyFilter : public testing::TestWithParam<Box> {};

TEST_P(KeyFilter, EveryCodeFollowsTheRuleTable) {
    const Box box = GetParam();
    const bool hasDot = std::string_view(box.text).find('.') != std::string_view::npos;
    fake::FakePlatform fp;
    ASSERT_TRUE(fp.Start());
    if (box.bothScalePoints) {
        fp.Click(100, 100);
        fp.Click(200, 100);
    }
    fp.Text1.text = box.text;
    fp.FocusText1();  // the whole text selected, as after a refusal
    int wrong = 0;
    for (int code = -32768; code <= 32767 && wrong < 5; ++code) {
        fp.Text1.back = MarkColor;
        fp.Label5.caption = "?";
        fp.OverlayLabel1.caption = "?";
        fp.OverlayLabel1.visible = true;
        auto key = static_cast<std::int16_t>(code);
        fp.program.Text1_KeyPress(key);

        const bool passes = RuleTablePasses(code, hasDot);
        if (key != (passes ? code : 0)) ++wrong;
        EXPECT_EQ(key, passes ? code : 0) << "code " << code << " into \"" << box.text << "\"";
        EXPECT_EQ(fp.Text1.back, SystemWindowColor) << "code " << code;
        EXPECT_EQ(fp.Text1.text, box.text) << "code " << code;
        if (box.bothScalePoints) {
            EXPECT_EQ(fp.Label5.caption, "地図上のポイントをクリックしてください") << "code " << code;
            EXPECT_EQ(fp.OverlayLabel1.caption, "") << "code " << code;
            EXPECT_FALSE(fp.OverlayLabel1.visible) << "code " << code;
        } else {
            EXPECT_EQ(fp.Label5.caption, "?") << "code " << code;
            EXPECT_TRUE(fp.OverlayLabel1.visible) << "code " << code;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, KeyFilter,
    testing::Values(Box{"", false}, Box{"15", false}, Box{"1.5", false}, Box{".", false},
                    Box{"", true}, Box{"0", true}, Box{"15", true}, Box{".", true}, Box{"1.5", true},
                    Box{"5.", true}, Box{"12.", true}, Box{"スケール.", true}),
    [](const testing::TestParamInfo<Box>& info) {
        return "Text" + std::to_string(info.index) + (info.param.bothScalePoints ? "_ScaleSet" : "_NoScale");
    });

}  // namespace
}  // namespace varnholt
