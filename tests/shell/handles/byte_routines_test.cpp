/*
 * Exercises an in-place 32-bit byte reversal, a copy that tolerates overlap and the conversion of
 * a four-byte code to text. The copy cases share one parameterised body, which compares the result
 * with the same move made between two separate buffers.
 */
#include "shell/handles/byte_routines.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

TEST(SwapBytes32, ReversesTheBytes) {
    int32_t value = 0x01020304;
    SwapBytes32(&value);
    EXPECT_EQ(value, 0x04030201);
    // With the top bit set, a signed right shift would smear ones into the result; the bytes 80 00
    // 00 FF must come back as FF 00 00 80.
    value = static_cast<int32_t>(0x800000FFu);
    SwapBytes32(&value);
    EXPECT_EQ(static_cast<uint32_t>(value), 0xFF000080u);
}

struct CopyCase {
    const char* name;
    size_t from;
    size_t to;
    size_t len;
};

class CopyBytesTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CopyBytesTest, CopiesLikeAMove) {
    const CopyCase& c = GetParam();
    std::vector<uint8_t> bytes(400);
    std::iota(bytes.begin(), bytes.end(), 0);
    std::vector<uint8_t> expected = bytes;
    // Reads from one vector and writes to the other, so overlapping ranges cannot disturb this
    // reference result.
    std::copy(bytes.begin() + c.from, bytes.begin() + c.from + c.len, expected.begin() + c.to);
    CopyBytes(bytes.data() + c.to, bytes.data() + c.from, c.len);
    EXPECT_EQ(bytes, expected);
}

// In LongOverlapForward the ranges share bytes 60 to 209, so a plain front-to-back copy would
// overwrite source bytes before reading them.
INSTANTIATE_TEST_SUITE_P(Ranges, CopyBytesTest,
                         ::testing::Values(CopyCase{"ShortApart", 0, 50, 10},
                                           CopyCase{"LongApart", 0, 200, 150},
                                           CopyCase{"ShortOverlapForward", 0, 3, 10},
                                           CopyCase{"LongOverlapForward", 10, 60, 200},
                                           CopyCase{"LongOverlapBackward", 60, 10, 200},
                                           CopyCase{"Nothing", 0, 5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CopyBytes, NullPointersCopyNothing) {
    uint8_t byte = 7;
    CopyBytes(nullptr, &byte, 1);
    CopyBytes(&byte, nullptr, 1);
    EXPECT_EQ(byte, 7);
}

TEST(FourCharToText, MostSignificantByteFirst) {
    // Four characters and the terminating zero.
    char text[5];
    FourCharToText(0x53545220, text);
    EXPECT_STREQ(text, "STR ");
    FourCharToText(0x5069504C, text);
    EXPECT_STREQ(text, "PiPL");
}

}  // namespace
