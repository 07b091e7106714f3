/*
 * Drives the scale entry box of the in-memory platform: which texts count as an entered scale,
 * which keystrokes get through, and what a key or the focus does to color, prompts and selection.
 * Keys go through fp.Key, which gives the box the focus, runs the program's key handler and then
 * applies the code that handler left. Paste writes the text directly and runs no handler, so it
 * can put in text that no filter has seen.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core_fixture.h"
#include "model/scale_entry.h"

namespace varnholt {
namespace {

using test::CoreTest;

struct EnteredCase {
    const char* text;
    bool entered;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EnteredCase; a failing row then prints its text instead of raw bytes.
void PrintTo(const EnteredCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class IsScaleEnteredTable : public ::testing::TestWithParam<EnteredCase> {};

TEST_P(IsScaleEnteredTable, TrueWhenAnyCharacterIsNeitherPointNorZero) {
    EXPECT_EQ(IsScaleEntered(GetParam().text), GetParam().entered) << '"' << GetParam().text << '"';
}

// The rule asks for no valid number: "a" and a space count as entered, while "0.00" does not. In
// "00.01" the last character alone decides.
INSTANTIATE_TEST_SUITE_P(
    Texts, IsScaleEnteredTable,
    ::testing::Values(EnteredCase{"", false}, EnteredCase{".", false}, EnteredCase{"0", false},
                      EnteredCase{"000", false}, EnteredCase{"0.00", false},
                      EnteredCase{"..", false}, EnteredCase{"7", true}, EnteredCase{"0.5", true},
                      EnteredCase{".5", true}, EnteredCase{"5.", true}, EnteredCase{"10", true},
                      EnteredCase{"a", true}, EnteredCase{" ", true}, EnteredCase{"00.01", true},
                      EnteredCase{"地", true}));

class EntryKeys : public CoreTest {};

TEST_F(EntryKeys, BeforeTheScaleIsSetOnlyTheColorIsCleared) {
    fp.Click(100, 100);
    fp.Label5.caption = EntryPrompt;
    fp.Text1.back = MarkColor;
    for (std::int16_t code : {std::int16_t{'5'}, std::int16_t{'x'}, std::int16_t{8}}) {
        fp.Text1.back = MarkColor;
        fp.Key(code);
        EXPECT_EQ(fp.Text1.back, SystemWindowColor);
        EXPECT_EQ(fp.Label5.caption, EntryPrompt);
        EXPECT_EQ(fp.OverlayLabel1.caption, ScalePrompt);
        EXPECT_TRUE(fp.OverlayLabel1.visible);
    }
}

struct TypingCase {
    const char* before;
    bool selectAll;  // the box just took the focus, its text selected
    const char* typed;
    const char* after;
};

void PrintTo(const TypingCase& c, std::ostream* os) {
    *os << '"' << c.before << "\" + \"" << c.typed << '"';
}

class Typing : public CoreTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(Typing, TheBoxKeepsOnlyDigitsAndOnePoint) {
    const auto& c = GetParam();
    fp.Paste(c.before);
    // FocusText1 does nothing when the box already has the focus, so the focus is moved away
    // first; otherwise Text1_GotFocus would not run and select the text.
    fp.focus = fake::FakePlatform::Focus::Panel;
    fp.FocusText1();
    if (!c.selectAll) {
        fp.Text1.selStart = static_cast<int>(fp.Text1.text.size());
        fp.Text1.selLength = 0;
    }
    fp.Type(c.typed);
    EXPECT_EQ(fp.Text1.text, c.after);
}

// "1 -,a+e5" keeps 1 and 5. In "\b\b\b3" two backspaces empty "12", the third finds nothing to
// delete, and 3 goes into the empty box.
INSTANTIATE_TEST_SUITE_P(
    Cases, Typing,
    ::testing::Values(TypingCase{"1.5", false, ".", "1.5"}, TypingCase{"1.5", false, "2", "1.52"},
                      TypingCase{"15", false, "..", "15."},
                      // A selected "." still counts: the point is refused.
                      TypingCase{"1.5", true, ".", "1.5"}, TypingCase{"1.5", true, "2", "2"},
                      TypingCase{"", false, ".5", ".5"}, TypingCase{"0", false, ".", "0."},
                      TypingCase{"", false, "1 -,a+e5", "15"},
                      TypingCase{"", false, "\b", ""},
                      TypingCase{"12", false, "\b\b\b3", "3"},
                      TypingCase{"", false, "1234567890123456789012345", "1234567890123456789012345"}));

TEST_F(EntryKeys, ReturnRecomputesTheReadoutWithoutJudgingTheText) {
    SetScale();
    AddRoute(3);
    ASSERT_EQ(fp.Label2.caption, "1.1");
    // Paste runs no handler, so 1.1 stands until Return; doubling the scale text then doubles the
    // readout to 2.2.
    fp.Paste("2");
    EXPECT_EQ(fp.Key(13), 13);
    EXPECT_EQ(fp.Label2.caption, "2.2");
    EXPECT_EQ(fp.Label5.caption, PointPrompt);

    fp.Paste("0");
    fp.Key(13);
    EXPECT_EQ(fp.Label2.caption, "0");
}

TEST_F(EntryKeys, ShortcutsForPasteCopyAndCutAreCancelled) {
    fp.Paste("12");
    for (std::int16_t code : {std::int16_t{22}, std::int16_t{3}, std::int16_t{24}})
        EXPECT_EQ(fp.Key(code), 0);
    EXPECT_EQ(fp.Text1.text, "12");
}

struct FocusCase {
    const char* text;
    int length;  // in UTF-16 code units
};

void PrintTo(const FocusCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class FocusSelectsAll : public CoreTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusSelectsAll, WholeTextIsSelected) {
    fp.focus = fake::FakePlatform::Focus::Panel;
    fp.Text1.text = GetParam().text;
    fp.Text1.selStart = 1;
    fp.Text1.selLength = 0;
    fp.Text1.SetFocus();
    EXPECT_EQ(fp.Text1.selStart, 0);
    // "a😀" takes five bytes in UTF-8 but three units, since the emoji is a surrogate pair. The
    // double's SetSelStart clears the length, so the handler has to set the start before the
    // length.
    EXPECT_EQ(fp.Text1.selLength, GetParam().length);
}

// A paste can bring any text, so the length counts what the box counts.
INSTANTIATE_TEST_SUITE_P(Texts, FocusSelectsAll,
                         ::testing::Values(FocusCase{"", 0}, FocusCase{"12.5", 4},
                                           FocusCase{"距離", 2}, FocusCase{"a😀", 3}));

}  // namespace
}  // namespace varnholt
