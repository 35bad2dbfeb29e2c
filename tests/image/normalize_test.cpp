/*
 * Checks that normalising takes its range from plane 0 alone and applies the same shift and scale
 * to the other plane too. Both tests fill an image from a formula, normalise it in place and
 * compare samples.
 */
#include <gtest/gtest.h>

#include "image/KeImage.h"
#include "tests/image/image_samples.h"

namespace {

// Plane 0 ranges over [0.2, 0.6]; plane 1 reaches further, but only plane 0 counts.
float Ramp(int32_t c, int32_t x, int32_t y) {
    return c == 0 ? 0.2f + 0.1f * ((x + y) % 5) : -3.0f + x;
}

TEST(Normalize, RangeOfPlaneZeroAppliesToEveryPlane) {
    KeImage image(9, 3, 2);
    FillImage(image, Ramp);
    // 0.4 is the middle of plane 0's range, so this sample must become (0.4 - 0.2) / (0.6 - 0.2) =
    // 0.5 although it lies in plane 1.
    image.Pixel(1, 2, 2) = 0.4f;
    EXPECT_FLOAT_EQ(image.MinValue(), 0.2f);
    EXPECT_FLOAT_EQ(image.MaxValue(), 0.6f);
    image.Normalize();
    EXPECT_FLOAT_EQ(image.Pixel(0, 2, 0), 0.5f);  // 0.4
    EXPECT_FLOAT_EQ(image.Pixel(1, 2, 2), 0.5f);
    EXPECT_FLOAT_EQ(image.Pixel(0, 0, 0), 0.0f);
    EXPECT_FLOAT_EQ(image.Pixel(0, 4, 0), 1.0f);
}

TEST(Normalize, AFlatPlaneZeroOnlySubtractsItsValue) {
    KeImage image(5, 2, 2);
    FillImage(image, [](int32_t c, int32_t x, int32_t) { return c == 0 ? 0.75f : 1.0f + x; });
    image.Normalize();
    ForEachSample(image, [](int32_t c, int32_t x, int32_t, float sample) {
        EXPECT_FLOAT_EQ(sample, c == 0 ? 0.0f : 0.25f + x);
    });
}

}  // namespace
