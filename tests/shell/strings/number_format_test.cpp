/*
 * Checks the conversion of numbers to decimal text in Pascal strings, and the integer power
 * function. The decimal cases cover ordinary rounding first, then values and decimal counts
 * outside the normal range. Every formatting test begins with a string that already holds text, so
 * the result must replace it.
 */
#include "shell/strings/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tests/shell/strings/pstring_samples.h"

namespace {

struct DecimalCase {
    double x;
    int decimals;
    std::string text;
};

class FormatDecimalTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(FormatDecimalTest, RoundsHalfUpAndDropsTrailingZeros) {
    const DecimalCase& c = GetParam();
    // Filled to 254 characters, longer than any expected text, so that a length or end left over
    // from before would show.
    auto s = MakePString(std::string(254, '#'));
    FormatDecimal(s.get(), c.x, static_cast<int16_t>(c.decimals));
    EXPECT_EQ(TerminatedText(*s), c.text);
}

// Trailing zeros go, but one digit always stays after the point: 1.5 with 3 decimals gives "1.5",
// and 10.7 with none rounds to 11 and gives "11.0". The half in 7.125 rounds up to "7.13", and
// 99.99 carries over into "100.0".
INSTANTIATE_TEST_SUITE_P(
    WithinRange, FormatDecimalTest,
    ::testing::Values(DecimalCase{2.5, 1, "2.5"}, DecimalCase{3, 1, "3.0"},
                      DecimalCase{99.99, 1, "100.0"}, DecimalCase{-2.5, 1, "-2.5"},
                      DecimalCase{-0.5, 1, "-0.5"}, DecimalCase{2.502, 3, "2.502"},
                      DecimalCase{1.5, 3, "1.5"}, DecimalCase{7.125, 2, "7.13"},
                      DecimalCase{0.1, 3, "0.1"}, DecimalCase{0.005, 3, "0.005"},
                      DecimalCase{10.7, 0, "11.0"}, DecimalCase{5, 0, "5.0"},
                      DecimalCase{0, 2, "0.0"}));

// Beyond 32-bit integers, more than 9 decimals and values no integer holds.
INSTANTIATE_TEST_SUITE_P(Bounds, FormatDecimalTest,
                         ::testing::Values(DecimalCase{2147483647.5, 0, "2147483648.0"},
                                           DecimalCase{-4294967296.25, 2, "-4294967296.25"},
                                           DecimalCase{1.5, 12, "1.5"},
                                           DecimalCase{0.0000000015, 12, "0.000000002"},
                                           DecimalCase{2.5, -1, "3.0"},
                                           DecimalCase{1e300, 2, "92233720368547758.07"},
                                           DecimalCase{-std::numeric_limits<double>::infinity(), 0,
                                                       "-9223372036854775807.0"},
                                           DecimalCase{std::nan(""), 3, "0.0"}));

struct IntegerCase {
    int32_t value;
    std::string text;
};

class FormatIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(FormatIntegerTest, WritesSignedDecimal) {
    auto s = MakePString("old");
    FormatInteger(GetParam().value, s.get());
    EXPECT_EQ(TerminatedText(*s), GetParam().text);
}

// INT32_MIN is the edge case: its magnitude 2147483648 does not fit in int32_t, so the value
// cannot simply be negated before its digits are written.
INSTANTIATE_TEST_SUITE_P(Values, FormatIntegerTest,
                         ::testing::Values(IntegerCase{0, "0"}, IntegerCase{42, "42"},
                                           IntegerCase{-7, "-7"}, IntegerCase{1000, "1000"},
                                           IntegerCase{INT32_MAX, "2147483647"},
                                           IntegerCase{INT32_MIN, "-2147483648"}));

TEST(IntPower, MultipliesRepeatedly) {
    EXPECT_EQ(IntPower(10, 0), 1.0);
    EXPECT_EQ(IntPower(2, 10), 1024.0);
    // 1e22 is the largest power of ten that a double holds exactly, so repeated multiplication
    // reaches it without rounding and exact comparison is valid.
    EXPECT_EQ(IntPower(10, 22), 1e22);
}

}  // namespace
