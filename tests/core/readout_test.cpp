// The readout on the panel and the banked total, through the handlers.
#include <gtest/gtest.h>

#include <string>

#include "comma_locale.h"
#include "core_fixture.h"
#include "model/scale_entry.h"

namespace varnholt {
namespace {

using test::CoreTest;

// Drives the fake platform by pastes, clicks and button presses, then checks the captions, the
// prompts and the stored measurement. The value shown is the banked total plus the pasted number
// times the route's length over the bar's. The total is held in metres, while the text is read in
// whichever unit is selected. A paste alone leaves the readout as it was; the step after it reads
// the text. A text that gives no finite distance adds nothing to the readout or the total.
class Readout : public CoreTest {
protected:
    // A route of 100 pixels banked with the text given, in metres.
    void Bank(const std::string& text) {
        // Needs the scale set first: the route is as long as the 100 pixel bar, so the ratio is 1
        // and the pasted number itself is banked, "2500" as 2500 m. With kilometres selected, 1000
        // times as many metres are banked.
        fp.Paste(text);
        fp.Click(0, 0);
        fp.Click(100, 0);
        fp.Press(fp.Command4);
        ASSERT_EQ(State().RouteCount, 0);
    }
    static bool PlainDigits(const std::string& s) {
        // Turns down an empty caption, a sign, an exponent, a decimal comma, "inf" and "nan".
        return !s.empty() && s.find_first_not_of("0123456789.") == std::string::npos;
    }
};

TEST_F(Readout, WithoutRoutePointsTheScaleTextIsNotRead) {
    fp.Paste("abc");
    fp.SelectUnit(1);
    EXPECT_EQ(fp.Label2.caption, "0");
    EXPECT_EQ(fp.Label5.caption, ScalePrompt);
}

TEST_F(Readout, RouteAgainstTheScaleInEitherUnit) {
    SetScale();
    AddRoute(3);  // 50 + 60 pixels against a scale of 100
    EXPECT_EQ(fp.Label2.caption, "1.1");
    fp.SelectUnit(1);
    EXPECT_EQ(fp.Label3.caption, "km");
    EXPECT_EQ(fp.Label2.caption, "1.1");
    EXPECT_EQ(fp.focus, fake::FakePlatform::Focus::Text1);
    fp.SelectUnit(0);
    EXPECT_EQ(fp.Label3.caption, "m");
}

TEST_F(Readout, BankedTotalIsKeptInMetres) {
    SetScale();
    AddRoute(3);
    fp.SelectUnit(1);
    fp.Press(fp.Command4);  // 1.1 km
    EXPECT_DOUBLE_EQ(State().Accumulated, 1100);
    EXPECT_EQ(fp.Label2.caption, "1.1");  // Accumulate leaves the readout

    fp.SelectUnit(0);
    EXPECT_EQ(fp.Label2.caption, "1100");
    AddRoute(3);  // 1.1 m more
    EXPECT_EQ(fp.Label2.caption, "1101.1");
    fp.Press(fp.Command4);
    EXPECT_DOUBLE_EQ(State().Accumulated, 1101.1);
}

TEST_F(Readout, UnitChangeConvertsTheTotalButReadsTheTextInTheNewUnit) {
    SetScale();
    Bank("2500");
    fp.Press(fp.Command2);
    EXPECT_EQ(fp.Label2.caption, "2500");
    fp.SelectUnit(1);
    EXPECT_EQ(fp.Label2.caption, "2.5");
    // From here the text counts in the selected unit: 2.5 km banked and 1.1 km of route give 3.6,
    // but after the switch to metres the same text adds 1.1 m to 2500.
    fp.Paste("1");
    AddRoute(3);
    EXPECT_EQ(fp.Label2.caption, "3.6");
    fp.SelectUnit(0);
    EXPECT_EQ(fp.Label2.caption, "2501.1");
}

TEST_F(Readout, OneRoutePointShowsTheTotalAndStillReadsTheText) {
    SetScale();
    Bank("2500");
    fp.Paste("abc");  // a paste passes no filter
    fp.Click(5, 5);
    EXPECT_EQ(State().RouteCount, 1);
    EXPECT_EQ(fp.Label2.caption, "2500");
    EXPECT_EQ(fp.Label5.caption, EntryPrompt);
}

TEST_F(Readout, ZeroScaleTextShowsTheTotalAlone) {
    SetScale();
    Bank("2500");
    fp.Paste("1");
    AddRoute(3);
    // Zero is a readable number, so the prompt asks for points and not for the scale again.
    for (const char* zero : {"0", "00", "0.0"}) {
        fp.Paste(zero);
        fp.Key(13);
        EXPECT_EQ(fp.Label2.caption, "2500") << zero;
        EXPECT_EQ(fp.Label5.caption, PointPrompt) << zero;
    }
}

// Texts that reach the box by paste or are left by editing, and give no
// finite distance.
class UnusableText : public Readout, public ::testing::WithParamInterface<std::string> {};

TEST_P(UnusableText, ReturnShowsTheTotalAloneAndAsksForTheScale) {
    SetScale();
    Bank("2500");
    fp.Paste("1");
    AddRoute(3);
    const Measurement before = State();
    fp.Paste(GetParam());
    fp.Key(13);
    EXPECT_EQ(fp.Label2.caption, "2500");
    EXPECT_EQ(fp.Label5.caption, EntryPrompt);
    EXPECT_EQ(State().RouteCount, before.RouteCount);
    EXPECT_EQ(State().Accumulated, before.Accumulated);
}

TEST_P(UnusableText, AccumulateIsRefusedAndKeepsTheRoute) {
    SetScale();
    AddRoute(3);
    fp.Paste(GetParam());
    // Focus starts elsewhere, so finding it on Text1 at the end shows that the refusal moved it
    // there.
    fp.focus = fake::FakePlatform::Focus::Panel;
    ForgetDrawing();
    fp.Press(fp.Command4);
    EXPECT_EQ(State().Accumulated, 0);
    EXPECT_EQ(State().RouteCount, 3);
    EXPECT_TRUE(Drawn().empty());
    EXPECT_TRUE(fp.Command4.enabled);
    EXPECT_FALSE(fp.Label6.visible);
    EXPECT_EQ(fp.Label2.caption, "1.1");
    EXPECT_EQ(fp.Label5.caption, EntryPrompt);
    EXPECT_EQ(fp.Text1.back, MarkColor);
    EXPECT_EQ(fp.focus, fake::FakePlatform::Focus::Text1);
}

TEST_P(UnusableText, RouteClickTakesThePointAndShowsNoNonsense) {
    SetScale();
    AddRoute(2);
    fp.Paste(GetParam());
    fp.Click(30, 100);
    // Whether the click is taken at all hangs on this check; a text can pass it and still give no
    // distance, and then the point is stored but the readout stays at 0.
    if (IsScaleEntered(GetParam())) {
        EXPECT_EQ(State().RouteCount, 3);
        EXPECT_EQ(fp.Label2.caption, "0");
        EXPECT_EQ(fp.Label5.caption, EntryPrompt);
    } else {
        EXPECT_EQ(State().RouteCount, 2);
    }
    EXPECT_TRUE(PlainDigits(fp.Label2.caption)) << fp.Label2.caption;
}

// 1 with 308 zeros fits a double, and so would 1.1 times it, but the product with 110 pixels,
// before the division by the bar, does not.
INSTANTIATE_TEST_SUITE_P(Texts, UnusableText,
                         ::testing::Values("", ".", "abc", "-1", "+1", " 1", "1e5", "1,5", "inf",
                                           "nan", "0x10", "1..2", "1" + std::string(400, '0'),
                                           // finite, but times the route's length it is not
                                           "1" + std::string(308, '0')));

TEST_F(Readout, ATotalBeyondADoubleIsNeitherShownNorBanked) {
    SetScale();
    fp.SelectUnit(1);
    Bank("179" + std::string(303, '0'));  // km, so 1.79e308 m
    ASSERT_DOUBLE_EQ(State().Accumulated, 1.79e308);
    fp.SelectUnit(0);
    // This route alone is finite, even before the division: 1.79e306 times 100 is 1.79e308. The
    // sum with the banked total, about 1.808e308, is what passes the limit of about 1.798e308.
    fp.Paste("179" + std::string(304, '0'));
    fp.Click(0, 0);
    fp.Click(100, 0);  // 1.79e306 m more would pass the largest double
    EXPECT_EQ(fp.Label5.caption, EntryPrompt);
    EXPECT_TRUE(PlainDigits(fp.Label2.caption));
    EXPECT_EQ(fp.Label2.caption.substr(0, 3), "179");
    EXPECT_EQ(fp.Label2.caption.size(), 309u);

    fp.Press(fp.Command4);
    EXPECT_DOUBLE_EQ(State().Accumulated, 1.79e308);
    EXPECT_EQ(State().RouteCount, 2);
    EXPECT_TRUE(fp.Command4.enabled);
    EXPECT_EQ(fp.Text1.back, MarkColor);
}

TEST_F(Readout, KilometresThatOverflowInMetresAreRefused) {
    SetScale();
    fp.SelectUnit(1);
    // Times 110 pixels this is 1.1e308, still finite, so the readout in kilometres works; the
    // factor 1000 for banking in metres is what overflows.
    fp.Paste("1" + std::string(306, '0'));
    AddRoute(3);  // 1.1e306 km reads fine, but is 1.1e309 m
    EXPECT_EQ(fp.Label2.caption.substr(0, 3), "110");
    EXPECT_EQ(fp.Label5.caption, PointPrompt);
    fp.Press(fp.Command4);
    EXPECT_EQ(State().Accumulated, 0);
    EXPECT_EQ(State().RouteCount, 3);
    EXPECT_EQ(fp.Label5.caption, EntryPrompt);
}

class CommaLocaleReadout : public test::CommaLocale {};

TEST_F(CommaLocaleReadout, ReadoutIsTheSameUnderADecimalComma) {
    fake::FakePlatform fp;
    ASSERT_TRUE(fp.Start());
    // 1.5 × 110 / 100 is 1.65, shown as 1.6. Reading that stopped at the point would take 1 and
    // show 1.1.
    fp.Paste("1.5");
    fp.Click(100, 100);
    fp.Click(200, 100);
    fp.Click(0, 0);
    fp.Click(30, 40);
    fp.Click(30, 100);
    EXPECT_EQ(fp.Label2.caption, "1.6");
    EXPECT_EQ(fp.Label5.caption, PointPrompt);
}

}  // namespace
}  // namespace varnholt
