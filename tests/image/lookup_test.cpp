/*
 * Checks two ways of mapping samples through a table: TableLookup, which works in place, and
 * LutCubicOf, which interpolates between given levels. Both put their mapped values in plane 0
 * alone. They treat the other planes differently: TableLookup leaves them multiplied by the index
 * scale, while LutCubicOf leaves the target's samples as they were.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "image/KeImage.h"
#include "tests/image/image_samples.h"

namespace {

// Entry k of the table is 1000 + k, so the index a sample landed on is plain to see.
std::vector<float> NumberedTable(int32_t n) {
    std::vector<float> table(n);
    for (int32_t k = 0; k < n; ++k)
        table[k] = 1000.0f + k;
    return table;
}

TEST(TableLookup, ScalesEveryPlaneAndLooksUpPlaneZero) {
    const std::vector<float> table = NumberedTable(256);
    const float samples[] = {0.0f, 0.5f, 1.0f, 0.25f, 0.999f};
    KeImage image(5, 3, 2);
    FillImage(image, [&](int32_t, int32_t x, int32_t) { return samples[x]; });
    image.TableLookup(table.data(), 256);
    // The scale is 255.999, just under the table size, and the index is the product cut to an
    // integer: 0.5 gives 127.9995 and entry 127, while 1.0 gives 255.999 and stays on the last
    // entry, 255.
    const float expected[] = {1000.0f, 1127.0f, 1255.0f, 1063.0f, 1255.0f};
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 5; ++x) {
            EXPECT_EQ(image.Pixel(0, x, y), expected[x]) << "sample " << samples[x];
            EXPECT_FLOAT_EQ(image.Pixel(1, x, y), samples[x] * 255.999f);
        }
    }
}

TEST(TableLookup, CopiesTheEntrysBitsUnchanged) {
    std::vector<float> table = NumberedTable(4);
    const uint32_t payload = 0x7fa12345u;  // a NaN with a payload
    // Copied as bytes to keep float arithmetic away from the bits; the final check compares
    // integers because NaN is unequal to itself.
    std::memcpy(&table[2], &payload, sizeof payload);
    KeImage image(1, 1, 1);
    // Scaled by nearly 4 this is about 2.4, which selects entry 2.
    image.Pixel(0, 0, 0) = 0.6f;
    image.TableLookup(table.data(), 4);
    uint32_t bits = 0;
    std::memcpy(&bits, &image.Pixel(0, 0, 0), sizeof bits);
    EXPECT_EQ(bits, payload);
}

// A sample outside [0, 1] would index outside the table: it is held to the table's ends.
TEST(TableLookup, SamplesOutsideTheUnitRangeStayInsideTheTable) {
    const std::vector<float> table = NumberedTable(16);
    const float samples[] = {-0.5f, 1.5f, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity()};
    KeImage image(4, 1, 1);
    FillImage(image, [&](int32_t, int32_t x, int32_t) { return samples[x]; });
    image.TableLookup(table.data(), 16);
    EXPECT_EQ(image.Pixel(0, 0, 0), 1000.0f);
    EXPECT_EQ(image.Pixel(0, 1, 0), 1015.0f);
    // NaN lies on neither side of the range; the lower end is the one expected.
    EXPECT_EQ(image.Pixel(0, 2, 0), 1000.0f);
    EXPECT_EQ(image.Pixel(0, 3, 0), 1015.0f);
}

TEST(LutCubicOf, PassesThroughTheLevelsInPlaneZeroOnly) {
    const float levels[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    // The steps are uneven, so plain linear scaling would miss them; samples placed exactly on the
    // levels must return these values.
    const float values[] = {0.0f, 0.1f, 0.6f, 0.8f, 1.0f};
    KeImage source(5, 2, 2);
    FillImage(source, [&](int32_t, int32_t x, int32_t) { return levels[x]; });
    KeImage target(5, 2, 2);
    FillImage(target, [](int32_t, int32_t, int32_t) { return -1.0f; });
    target.LutCubicOf(source, levels, values, 5);
    ForEachSample(target, [&](int32_t c, int32_t x, int32_t, float sample) {
        EXPECT_NEAR(sample, c == 0 ? values[x] : -1.0f, 1e-6f) << "plane " << c;
    });
}

}  // namespace
