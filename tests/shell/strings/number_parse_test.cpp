/*
 * Checks the parsing of whole numbers and decimals held in length-prefixed strings, and the split
 * of such a string at its last point or comma. The tests are driven by tables: a row's text goes
 * into a fresh heap string, the function runs on it, and the outputs are compared with the row.
 * For whole numbers the string left behind is compared too, because the parser rewrites its input.
 * Its result is 1 for a number without a sign, 2 once a minus was read and 0 for rejected text.
 */
#include "shell/strings/number_parse.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/shell/strings/pstring_samples.h"

namespace {

// Put in the output before the call, so a row that expects it shows that rejected text leaves the
// output alone. No accepted row has 99 as its value.
constexpr int32_t kUntouched = 99;

struct IntegerCase {
    std::string text;
    int32_t result;
    int32_t value;
    std::string rewritten;
};

class ParseIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ParseIntegerTest, ReadsAndRewritesTheDigits) {
    const IntegerCase& c = GetParam();
    auto s = MakePString(c.text);
    int32_t value = kUntouched;
    EXPECT_EQ(ParseInteger(s.get(), value), c.result);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(TerminatedText(*s), c.rewritten);
}

// The ten-digit rows come out as INT32_MAX in size whatever their digits say, even 0000000001,
// while the nine-digit row is read exactly. The negative limit is therefore -INT32_MAX, not
// INT32_MIN. A lone minus is accepted as 0 with result 2.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseIntegerTest,
    ::testing::Values(IntegerCase{" 42 ", 1, 42, "42"}, IntegerCase{"-7", 2, -7, "7"},
                      IntegerCase{" - 5", 2, -5, "5"}, IntegerCase{"4 2", 0, kUntouched, "4"},
                      IntegerCase{"12a", 0, kUntouched, "12"}, IntegerCase{"", 0, kUntouched, ""},
                      IntegerCase{"abc", 0, kUntouched, "abc"},
                      IntegerCase{"--5", 0, kUntouched, ""}, IntegerCase{"5-", 0, kUntouched, "5"},
                      IntegerCase{"-", 2, 0, ""},
                      IntegerCase{"0000000001", 1, INT32_MAX, "0000000001"},
                      IntegerCase{"-2147483648", 2, -INT32_MAX, "2147483648"},
                      IntegerCase{"123456789", 1, 123456789, "123456789"}));

// With 255 characters there is no room for a closing zero, so the last digit gives way to it and
// 254 remain.
TEST(ParseInteger, A255DigitStringKeepsItsZeroInside) {
    auto s = MakePString(std::string(255, '1'));
    int32_t value = 0;
    EXPECT_EQ(ParseInteger(s.get(), value), 1);
    EXPECT_EQ(value, INT32_MAX);
    EXPECT_EQ(TerminatedText(*s), std::string(254, '1'));
}

struct SplitCase {
    std::string text;
    std::string head;
    std::string tail;
};

class SplitAtLastSeparatorTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitAtLastSeparatorTest, SplitsAtTheLastPointOrComma) {
    const SplitCase& c = GetParam();
    auto s = MakePString(c.text);
    auto tail = MakePString("");
    SplitAtLastSeparator(s.get(), tail.get());
    // The head is compared by its length alone; only the tail is also checked for its closing
    // zero.
    EXPECT_EQ(Text(*s), c.head);
    EXPECT_EQ(TerminatedText(*tail), c.tail);
}

INSTANTIATE_TEST_SUITE_P(Texts, SplitAtLastSeparatorTest,
                         ::testing::Values(SplitCase{"1,5.25", "1,5", "25"},
                                           SplitCase{"42", "42", ""}, SplitCase{"3.", "3", ""},
                                           SplitCase{",7", "", "7"}));

struct DecimalCase {
    std::string text;
    int16_t result;
    double value;
};

class ParseDecimalTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(ParseDecimalTest, ReadsBothParts) {
    const DecimalCase& c = GetParam();
    auto s = MakePString(c.text);
    double value = kUntouched;
    EXPECT_EQ(ParseDecimal(s.get(), &value), c.result);
    EXPECT_DOUBLE_EQ(value, c.value);
}

// For -0.5 the sign cannot come from the whole part's value, as -0 is 0. In .05 the zero after the
// point has to count, or the value would be 0.5.
INSTANTIATE_TEST_SUITE_P(Texts, ParseDecimalTest,
                         ::testing::Values(DecimalCase{"12,5", 1, 12.5},
                                           DecimalCase{"-3.25", 2, -3.25},
                                           DecimalCase{"-0.5", 2, -0.5}, DecimalCase{"7", 1, 7},
                                           DecimalCase{".05", 1, 0.05},
                                           DecimalCase{"", 0, kUntouched},
                                           DecimalCase{"x.y", 0, kUntouched}));

}  // namespace
