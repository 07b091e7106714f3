// Fitting a caption into its label: smaller type, then a marked cut at the left.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "model/readout_fit.h"

namespace varnholt {
namespace {

// Every character (a whole UTF-8 sequence) half the pixel size wide.
int HalfEm(std::string_view text, int size) {
    int chars = 0;
    for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
    return chars * size / 2;
}

struct FitCase {
    const char* name;
    const char* text;
    int box = 73, design = 16;
    int size;
    const char* shown;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class Fit : public testing::TestWithParam<FitCase> {};

TEST_P(Fit, SizeAndText) {
    const FitCase& c = GetParam();
    const FittedCaption got = FitCaption(c.text, c.box, c.design, HalfEm);
    EXPECT_EQ(got.pixelSize, c.size);
    EXPECT_EQ(got.shown, c.shown);
    EXPECT_LE(HalfEm(got.shown, got.pixelSize), c.box);
}

INSTANTIATE_TEST_SUITE_P(
    Captions, Fit,
    testing::Values(
        FitCase{.name = "ShortAtTheDesignSize", .text = "0", .size = 16, .shown = "0"},
        FitCase{.name = "ExactlyTheBoxAtTheDesignSize", .text = "1234567.8", .box = 72, .size = 16,
                .shown = "1234567.8"},
        // 80 px at 16, 75 at 15, 70 at 14.
        FitCase{.name = "TheLargestSizeThatFits", .text = "12345678.9", .size = 14, .shown = "12345678.9"},
        // 19 characters: 76 px at 8, 66 at 7.
        FitCase{.name = "SmallestSizeJustFits", .text = "12345678901234567.8", .size = 7,
                .shown = "12345678901234567.8"},
        // At 7 px 21 characters (73 px) fit: the mark and the last 20.
        FitCase{.name = "CutAtTheLeftBehindTheMark", .text = "123456789012345678901234.5", .size = 7,
                .shown = "…789012345678901234.5"},
        FitCase{.name = "CutsWholeCharactersOnly", .text = "距離距離距離距離距離距離距離距離距離距離距離", .size = 7,
                .shown = "…距離距離距離距離距離距離距離距離距離距離"},
        FitCase{.name = "NothingButTheMarkInATinyBox", .text = "12345", .box = 3, .size = 7, .shown = "…"}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// A cut caption is read whole in the tooltip, unless the program gave the
// label a tooltip of its own, which then says more.
TEST(LabelToolTip, TheWholeCaptionOnlyWhenCut) {
    const FittedCaption smaller{9, "12345678.9"};
    const FittedCaption cut{7, "…345678.9"};
    EXPECT_EQ(LabelToolTip("12345678.9", smaller, ""), "");
    EXPECT_EQ(LabelToolTip("12345678.9", cut, ""), "12345678.9");
    EXPECT_EQ(LabelToolTip("12345678.9", cut, "12345678.9 m\nスケール 52 px"), "12345678.9 m\nスケール 52 px");
    EXPECT_EQ(LabelToolTip("0", {16, "0"}, "0 m\nスケール 52 px"), "0 m\nスケール 52 px");
}

}  // namespace
}  // namespace varnholt
