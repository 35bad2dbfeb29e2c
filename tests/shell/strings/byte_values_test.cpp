/*
 * Checks the big-endian 32-bit read, both edges of two inclusive ranges and the reduction of a
 * number to 0 or 1.
 */
#include "shell/strings/byte_values.h"

#include <gtest/gtest.h>

namespace {

TEST(ReadBigEndian32, MostSignificantByteFirst) {
    const uint8_t code[] = {0x43, 0x48, 0x41, 0x4E};
    const uint8_t middle[] = {0x00, 0x80, 0x00, 0x00};
    // Bytes with the top bit set must not be sign-extended: the 0x80 in third place would
    // otherwise overwrite the 0xFF and 0xFE above it.
    const uint8_t high[] = {0xFF, 0xFE, 0x80, 0x01};
    EXPECT_EQ(ReadBigEndian32(code), 0x4348414Eu);
    EXPECT_EQ(ReadBigEndian32(middle), 0x00800000u);
    EXPECT_EQ(ReadBigEndian32(high), 0xFFFE8001u);
}

TEST(BytePredicates, RangesAndFlags) {
    EXPECT_FALSE(InRange10To12(9));
    EXPECT_TRUE(InRange10To12(10));
    EXPECT_TRUE(InRange10To12(12));
    EXPECT_FALSE(InRange10To12(13));
    EXPECT_FALSE(InRange1To3(0));
    EXPECT_TRUE(InRange1To3(1));
    EXPECT_TRUE(InRange1To3(3));
    EXPECT_FALSE(InRange1To3(4));
    EXPECT_EQ(NormalizeFlag(0), 0);
    EXPECT_EQ(NormalizeFlag(-5), 1);
    // INT32_MIN cannot be negated without overflow, so a method relying on the absolute value
    // could fail here.
    EXPECT_EQ(NormalizeFlag(INT32_MIN), 1);
    EXPECT_EQ(AlwaysTrue(), 1);
}

}  // namespace
