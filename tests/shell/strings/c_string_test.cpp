/*
 * Checks the C string helpers at their limits: measuring, appending with and without a buffer
 * size, and lowering ASCII letters. Length and unbounded append both stop at 32767 characters,
 * while the bounded append is limited by the size it is given.
 */
#include "shell/strings/c_string.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(CStringLength, StopsAt32767) {
    // 40000 letters and a terminating zero, well past the limit, so the count must stop early.
    std::vector<char> text(40001, 'a');
    text.back() = 0;
    EXPECT_EQ(CStringLength(text.data()), 32767);
    EXPECT_EQ(CStringLength(""), 0);
    EXPECT_EQ(CStringLength("abc"), 3);
}

struct BoundedCase {
    const char* name;
    std::string buffer;  // the buffer's bytes, exactly its size
    const char* src;
    std::string expected;  // the buffer's bytes afterwards
    size_t result;
};

class CStringAppendBoundedTest : public ::testing::TestWithParam<BoundedCase> {};

TEST_P(CStringAppendBoundedTest, AppendsWithinTheBuffer) {
    const BoundedCase& c = GetParam();
    // On the heap in exactly its size, so a write past it is caught.
    std::vector<char> buffer(c.buffer.begin(), c.buffer.end());
    EXPECT_EQ(CStringAppendBounded(buffer.data(), c.src, buffer.size()), c.result);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), c.expected);
}

// The result is the length the full text would need: the old length, at most the buffer size, plus
// the source length. Cut gives 3 + 5 = 8, and a result not below the size 8 signals truncation.
// NoZero finds no end within its 3 bytes, writes nothing and returns 3 + 5 = 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, CStringAppendBoundedTest,
    ::testing::Values(
        BoundedCase{"Cut", std::string("abc\0####", 8), "defgh", std::string("abcdefg\0", 8), 8},
        BoundedCase{"NoZero", "abc", "defgh", "abc", 8},
        BoundedCase{"Fits", std::string("ab\0#####", 8), "cd", std::string("abcd\0###", 8), 4},
        BoundedCase{"Full", std::string("abcdefg\0", 8), "h", std::string("abcdefg\0", 8), 8},
        BoundedCase{"EmptySource", std::string("ab\0", 3), "", std::string("ab\0", 3), 2},
        BoundedCase{"NoBuffer", "", "xyz", "", 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppendText, AppendsAndStopsAt32767Characters) {
    char text[16] = "ab";
    EXPECT_EQ(AppendText(text, "cd"), 4);
    EXPECT_STREQ(text, "abcd");

    // Room for 32767 characters and the zero. From 32760, just 7 of the 10 digits fit.
    std::vector<char> buffer(32768, 0);
    std::memset(buffer.data(), 'x', 32760);
    EXPECT_EQ(AppendText(buffer.data(), "0123456789"), 32767);
    EXPECT_EQ(std::string(buffer.data() + 32760), "0123456");
}

TEST(LowerAscii, MapsOnlyCapitalLetters) {
    EXPECT_EQ(LowerAscii('A'), 'a');
    EXPECT_EQ(LowerAscii('Z'), 'z');
    EXPECT_EQ(LowerAscii('a'), 'a');
    // '@' and '[' are the ASCII neighbours of 'A' and 'Z', so they catch a range that is one too
    // wide.
    EXPECT_EQ(LowerAscii('@'), '@');
    EXPECT_EQ(LowerAscii('['), '[');
    EXPECT_EQ(LowerAscii('\xC4'), '\xC4');
}

}  // namespace
