/*
 * Pins the conversions between doubles and decimal text in both directions: StandardText and
 * ReadoutText write a number, and ParseScale reads one. Value tables feed two parameterised
 * fixtures, one for each direction, so a new case is usually just another row. Separate tests take
 * the extremes that are easier to build in code than to list. The last test repeats values under
 * the CommaLocale fixture, where the results must not change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "comma_locale.h"
#include "model/number_text.h"

namespace varnholt {
namespace {

struct ReadoutCase {
    double value;
    const char* standard;
    const char* readout;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// without it a failing row is shown as raw bytes.
void PrintTo(const ReadoutCase& c, std::ostream* os) { *os << c.standard; }

class ReadoutTextTable : public ::testing::TestWithParam<ReadoutCase> {};

// The full text is checked before the cut one, so a failure shows which stage went wrong. For
// 12.96 they are "12.96" and "12.9", where rounding would give 13.0.
TEST_P(ReadoutTextTable, CutsAfterOneDecimalWithoutRounding) {
    const auto& c = GetParam();
    EXPECT_EQ(StandardText(c.value), c.standard);
    EXPECT_EQ(ReadoutText(c.value), c.readout);
}

// The cut applies to text already rounded to 15 significant digits, so 9.999999999999998 reads
// "10", not "9.9". Whole numbers gain no ".0".
INSTANTIATE_TEST_SUITE_P(
    WorkedValues, ReadoutTextTable,
    ::testing::Values(ReadoutCase{0, "0", "0"}, ReadoutCase{12, "12", "12"},
                      ReadoutCase{2.5, "2.5", "2.5"}, ReadoutCase{12.96, "12.96", "12.9"},
                      ReadoutCase{1234.5678, "1234.5678", "1234.5"},
                      ReadoutCase{0.05, "0.05", "0.0"},
                      ReadoutCase{1.0 / 3, "0.333333333333333", "0.3"},
                      ReadoutCase{2500, "2500", "2500"},
                      ReadoutCase{1.1, "1.1", "1.1"},
                      // The double just below 10 rounds up at the 15th digit.
                      ReadoutCase{9.999999999999998, "10", "10"},
                      ReadoutCase{0.99999999999999994, "1", "1"},
                      ReadoutCase{123456789012345.6, "123456789012346", "123456789012346"}));

// Where a general-purpose formatter would switch to an exponent, the text
// stays plain so the cut still finds the "." or none.
INSTANTIATE_TEST_SUITE_P(
    PlainNotation, ReadoutTextTable,
    ::testing::Values(ReadoutCase{1e15, "1000000000000000", "1000000000000000"},
                      ReadoutCase{1e20, "100000000000000000000", "100000000000000000000"},
                      ReadoutCase{1.5e16, "15000000000000000", "15000000000000000"},
                      ReadoutCase{0.0001, "0.0001", "0.0"},
                      ReadoutCase{0.00001, "0.00001", "0.0"},
                      ReadoutCase{1.25e-7, "0.000000125", "0.0"},
                      ReadoutCase{-0.0, "0", "0"}));

// The largest double is about 1.797e308, hence 309 digits before any point. Only the first 15 are
// pinned; the last check rules out a point, sign or exponent.
TEST(ReadoutText, LargestDoubleIsPlainDigits) {
    const std::string text = ReadoutText(std::numeric_limits<double>::max());
    EXPECT_EQ(text.size(), 309u);
    EXPECT_EQ(text.substr(0, 15), "179769313486232");
    EXPECT_EQ(text.find_first_not_of("0123456789"), std::string::npos);
}

// Only the character set is pinned, not the text chosen for each value: any letter, as in "inf",
// "nan" or "1e+300", fails.
TEST(ReadoutText, NeverWritesInfinityNanOrExponent) {
    for (double v : {std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::denorm_min(), 1e300, 1e-300}) {
        const std::string text = ReadoutText(v);
        EXPECT_EQ(text.find_first_not_of("0123456789.-"), std::string::npos) << text;
    }
}

// The value counts only when number is true; the 0 in refused rows is a filler.
struct ParseCase {
    const char* text;
    bool number;
    double value;
};

// The quotes make blanks visible in rows such as " 1" and "1 ".
void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ParseScaleTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseScaleTable, TakesDigitsWithAtMostOnePoint) {
    const auto& c = GetParam();
    const auto parsed = ParseScale(c.text);
    // ASSERT leaves the test on a mismatch, so the dereference below never meets an empty
    // optional.
    ASSERT_EQ(parsed.has_value(), c.number) << '"' << c.text << '"';
    if (c.number) {
        EXPECT_EQ(*parsed, c.value);
    }
}

// Digits on one side of the point are enough, and leading zeros do not mean octal. Values are
// compared exactly, without a tolerance.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ParseScaleTable,
    ::testing::Values(ParseCase{"12", true, 12}, ParseCase{"12.5", true, 12.5},
                      ParseCase{".5", true, 0.5}, ParseCase{"5.", true, 5},
                      ParseCase{"0", true, 0}, ParseCase{"00", true, 0},
                      ParseCase{"0.0", true, 0}, ParseCase{"007", true, 7},
                      ParseCase{"1234.5678", true, 1234.5678},
                      ParseCase{"0.1", true, 0.1},
                      ParseCase{"123456789012345678901234567890", true, 1.2345678901234568e29}));

// At least one digit is required, so "" and "." fail. Signs, leading blanks, exponents, hex and
// "inf" are forms strtod would accept, but they are refused here.
INSTANTIATE_TEST_SUITE_P(
    NotNumbers, ParseScaleTable,
    ::testing::Values(ParseCase{"", false, 0}, ParseCase{".", false, 0},
                      ParseCase{"..", false, 0}, ParseCase{"1.2.3", false, 0},
                      ParseCase{"-1", false, 0}, ParseCase{"+1", false, 0},
                      ParseCase{" 1", false, 0}, ParseCase{"1 ", false, 0},
                      ParseCase{"1e5", false, 0}, ParseCase{"1E5", false, 0},
                      ParseCase{"1,5", false, 0}, ParseCase{"1,000", false, 0},
                      ParseCase{"inf", false, 0}, ParseCase{"nan", false, 0},
                      ParseCase{"infinity", false, 0}, ParseCase{"0x1A", false, 0},
                      ParseCase{"1a", false, 0}, ParseCase{"１", false, 0},
                      ParseCase{"1\t", false, 0}));

// 1e400 is beyond the largest double and gives no value, while 1e300 still fits. 1e-401 lies below
// the smallest denormal, about 4.9e-324, and becomes zero.
TEST(ParseScale, TooLargeIsNoNumberButTooSmallIsZero) {
    EXPECT_FALSE(ParseScale("1" + std::string(400, '0')).has_value());
    EXPECT_FALSE(ParseScale("1" + std::string(400, '0') + ".5").has_value());
    EXPECT_EQ(ParseScale("1" + std::string(300, '0')), 1e300);
    EXPECT_EQ(ParseScale("0." + std::string(400, '0') + "1"), 0.0);
    EXPECT_EQ(ParseScale("." + std::string(400, '0') + "1"), 0.0);
}

TEST(ParseScale, StopsAtAnEmbeddedNul) {
    // The explicit length 3 keeps the NUL and the "2" in the view; without it the view would end
    // at "1" and parse. Splitting the literal stops "\02" from being read as one octal escape.
    EXPECT_FALSE(ParseScale(std::string_view("1\0" "2", 3)).has_value());
}

using test::CommaLocale;

TEST_F(CommaLocale, NumberTextIgnoresTheDecimalComma) {
    EXPECT_EQ(ReadoutText(1234.5678), "1234.5");
    EXPECT_EQ(ReadoutText(1.0 / 3), "0.3");
    EXPECT_EQ(StandardText(0.00001), "0.00001");
    EXPECT_EQ(ParseScale("12.5"), 12.5);
    EXPECT_EQ(ParseScale(".5"), 0.5);
    EXPECT_FALSE(ParseScale("12,5").has_value());
}

}  // namespace
}  // namespace varnholt
