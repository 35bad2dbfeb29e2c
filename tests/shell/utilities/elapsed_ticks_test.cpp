/*
 * Checks the conversion of milliseconds to ticks, a whole-number division by 17, and that the
 * running tick count agrees with the platform clock.
 */
#include "shell/utilities/elapsed_ticks.h"

#include <gtest/gtest.h>

#include "platform/tick_count.h"

namespace {

TEST(ElapsedTicks, SeventeenMillisecondsATick) {
    EXPECT_EQ(TicksFromMilliseconds(0), 0u);
    EXPECT_EQ(TicksFromMilliseconds(16), 0u);
    EXPECT_EQ(TicksFromMilliseconds(17), 1u);
    EXPECT_EQ(TicksFromMilliseconds(34), 2u);
    EXPECT_EQ(TicksFromMilliseconds(UINT32_MAX), 252645135u);  // (2^32 - 1) / 17, exactly
}

TEST(ElapsedTicks, FollowsThePlatformClock) {
    // Readings on both sides bracket the tick count, so the check holds however long the calls
    // take.
    const uint32_t before = platform::MillisecondsSinceStart();
    const uint32_t ticks = ElapsedTicks();
    const uint32_t after = platform::MillisecondsSinceStart();
    ASSERT_LE(before, after) << "the millisecond count wrapped during the test";
    EXPECT_GE(ticks, TicksFromMilliseconds(before));
    EXPECT_LE(ticks, TicksFromMilliseconds(after));
}

}  // namespace
