#include "shell/utilities/random_value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace {

// The first values of the runtime's generator as nobody has seeded it (as seeded with 1).
// Windows runtimes: x = x * 214013 + 2531011 modulo 2^32 from x = 1, giving bits 16 to 30 of each
// x; x1 = 2745024 gives 41. The state is kept per thread, so a new thread starts the sequence.
// The GNU C library: the additive feedback generator r[i] = r[i-3] + r[i-31] modulo 2^32 over
// r[0] = 1, r[i] = 16807 r[i-1] modulo 2^31 - 1 for i up to 30 and r[31..33] = r[0..2], whose
// first 310 outputs are dropped; each output is r[i] / 2, 31 bits (1804289383 first), of which
// the value keeps the top 15. Its state is the process's: the case must draw first in it, as it
// does when run alone.
#if defined(_WIN32)
const std::vector<int32_t> kUnseeded = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
#else
const std::vector<int32_t> kUnseeded = {27531, 12923, 25660, 26163, 29872, 6473, 10984, 25173};
#endif

TEST(RandomValue, StartsTheUnseededSequence) {
    std::vector<int32_t> drawn;
    std::thread([&drawn] {
        for (size_t i = 0; i < kUnseeded.size(); ++i)
            drawn.push_back(RandomValue());
    }).join();
    EXPECT_EQ(drawn, kUnseeded);
}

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
