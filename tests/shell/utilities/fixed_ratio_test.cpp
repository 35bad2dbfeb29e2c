/*
 * Checks a division of two signed 16-bit numbers into a 16.16 fixed-point quotient, in which 65536
 * stands for 1, including its rounding and its limits.
 */
#include "shell/utilities/fixed_ratio.h"

#include <gtest/gtest.h>

namespace {

struct RatioCase {
    const char* name;
    int32_t a, b, ratio;
};

class FixedRatioTest : public ::testing::TestWithParam<RatioCase> {};

TEST_P(FixedRatioTest, SixteenSixteenQuotient) {
    const RatioCase& c = GetParam();
    EXPECT_EQ(FixedRatio(c.a, c.b), c.ratio);
}

// 3 / 2 gives 3 * 65536 / 2 = 98304, and -65536 / 3 = -21845.33 loses its fraction. 0x10000 has 0
// in its low 16 bits and so counts as a zero divisor. There the sign of a picks the limit, and the
// negative one is -0x7FFFFFFF, one above INT32_MIN.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedRatioTest,
    ::testing::Values(RatioCase{"Half", 1, 2, 32768}, RatioCase{"OneAndAHalf", 3, 2, 98304},
                      RatioCase{"TruncatesTowardZero", -1, 3, -21845},
                      RatioCase{"OnlyLow16BitsOfA", 65537, 1, 65536},
                      RatioCase{"OnlyLow16BitsOfB", 1, 0x10002, 32768},
                      RatioCase{"ZeroDivisorPositive", 7, 0, 0x7FFFFFFF},
                      RatioCase{"ZeroDivisorNegative", -7, 0, -0x7FFFFFFF},
                      RatioCase{"ZeroOverZero", 0, 0, 0x7FFFFFFF},
                      RatioCase{"HighBitsOnlyDivisorIsZero", 5, 0x10000, 0x7FFFFFFF},
                      RatioCase{"LargestPositive", 32767, 1, 32767 * 65536},
                      RatioCase{"LargestNegative", -32768, 1, INT32_MIN},
                      // 2^31 does not fit: saturated like the zero divisor.
                      RatioCase{"MinusMinOverMinusOne", -32768, -1, 0x7FFFFFFF},
                      RatioCase{"MinusMinOverMinusTwo", -32768, -2, 0x40000000}),
    [](const ::testing::TestParamInfo<RatioCase>& info) { return info.param.name; });

}  // namespace
