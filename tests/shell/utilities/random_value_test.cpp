#include "shell/utilities/random_value.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(RandomValue, SpansFifteenBits) {
    int32_t lowest = 32767, highest = 0;
    for (int i = 0; i < 20000; ++i) {
        const int32_t value = RandomValue();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 32767);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // 20000 draws of a uniform 15-bit value reach within 1% of both ends.
    EXPECT_LT(lowest, 328);
    EXPECT_GT(highest, 32767 - 328);
}

}  // namespace
