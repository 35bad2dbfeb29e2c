/*
 * Checks a 3 x 4 colour matrix applied to three planes, where each row gives one output plane from
 * all three inputs plus an offset. The target is in turn an image with too few planes, an empty
 * one, and the source itself. Expected values are recomputed from the formula that filled the
 * source, so they hold even after an in-place run has overwritten it.
 */
#include <gtest/gtest.h>

#include "image/KeImage.h"
#include "kit/alloc.h"
#include "tests/image/image_samples.h"

namespace {

float Source(int32_t c, int32_t x, int32_t y) {
    return 0.1f * (c + 1) + 0.03f * x - 0.02f * y;
}

const float kIdentity[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
const float kMatrix[3][4] = {
    {0.5f, -1.0f, 2.0f, 0.25f}, {1.5f, 0.0f, -0.5f, -1.0f}, {0.0f, 0.75f, 1.0f, 0.5f}};

// Row 0 of kMatrix at (0,0): 0.5 * 0.1 - 1 * 0.2 + 2 * 0.3 + 0.25 = 0.7.
float Twisted(const float m[3][4], int32_t r, int32_t x, int32_t y) {
    return m[r][0] * Source(0, x, y) + m[r][1] * Source(1, x, y) + m[r][2] * Source(2, x, y) +
           m[r][3];
}

TEST(ColorTwist, GrowsAOnePlaneTargetAndKeepsItsPlaneZero) {
    KeImage source(19, 5, 3);
    FillImage(source, Source);
    KeImage target(19, 5, 1);
    float* plane0 = target.Plane0();
    const int64_t live = kit::LiveAllocations();
    target.ColorTwist(source, kIdentity);
    // One allocation for each of the two missing planes; plane 0 must keep its memory, so pointers
    // to it stay valid.
    EXPECT_EQ(kit::LiveAllocations() - live, 2);
    ASSERT_EQ(target.PlaneCount(), 3);
    EXPECT_EQ(target.Plane0(), plane0);
    ForEachSample(target, [](int32_t c, int32_t x, int32_t y, float sample) {
        EXPECT_EQ(sample, Source(c, x, y));
    });
}

TEST(ColorTwist, AllocatesAnEmptyTarget) {
    KeImage source(7, 4, 3);
    FillImage(source, Source);
    KeImage target;
    target.ColorTwist(source, kMatrix);
    ASSERT_EQ(target.PlaneCount(), 3);
    ForEachSample(target, [](int32_t r, int32_t x, int32_t y, float sample) {
        EXPECT_FLOAT_EQ(sample, Twisted(kMatrix, r, x, y)) << "plane " << r;
    });
}

TEST(ColorTwist, InPlaceAppliesRowsAndOffsets) {
    KeImage image(33, 4, 3);
    FillImage(image, Source);
    // Rows 1 and 2 still need the old planes 0 and 1, so a plane written before the other rows
    // have read it would spoil them.
    image.ColorTwist(kMatrix);
    ForEachSample(image, [](int32_t r, int32_t x, int32_t y, float sample) {
        EXPECT_FLOAT_EQ(sample, Twisted(kMatrix, r, x, y)) << "plane " << r;
    });
}

}  // namespace
