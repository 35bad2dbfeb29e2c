/*
 * Checks two blends, linear light and overlay, against formulas written out per sample. A request
 * made on one image names the other operand, and the target's method then takes that request and
 * computes the result, allocating the target when it is empty. The operands come from two small
 * repeating patterns, so expected values are recomputed from coordinates. Later tests let the
 * target be one of the operands and look at what a request holds.
 */
#include <gtest/gtest.h>

#include "image/KeImage.h"
#include "tests/image/image_samples.h"

namespace {

// Values over 0..1, 0.5 exactly among them.
float Base(int32_t c, int32_t x, int32_t y) {
    // Multiples of 1/8 are exact in float, so the equality case of the overlay is really reached:
    // x = 4, y = 0, c = 0 gives 4 / 8 = 0.5.
    return static_cast<float>((x + 3 * y + c) % 9) / 8.0f;
}
float Blend(int32_t c, int32_t x, int32_t y) {
    return static_cast<float>((5 * x + y + 2 * c) % 11) / 10.0f;
}

void Fill(KeImage& base, KeImage& blend) {
    FillImage(base, Base);
    FillImage(blend, Blend);
}

TEST(LinearLight, IsTheBasePlusOpacityTimesTwiceTheBlendLessOne) {
    for (float opacity : {0.0f, 0.3f, 1.0f}) {
        KeImage base(12, 5, 3), blend(12, 5, 3);
        Fill(base, blend);
        KeImage out;
        out.LinearLight(blend.RequestLinearLight(base, opacity));
        ASSERT_EQ(out.PlaneCount(), 3);
        ForEachSample(out, [&](int32_t c, int32_t x, int32_t y, float v) {
            const float f = Blend(c, x, y), s = Base(c, x, y);
            if (opacity == 0.0f) {
                // At opacity 0 the base must come back bit for bit, hence EXPECT_EQ with no
                // tolerance.
                EXPECT_EQ(v, s);
            } else if (opacity == 1.0f) {
                EXPECT_EQ(v, 2.0f * f + s - 1.0f);  // unclamped: it leaves 0..1
            } else {
                // This comparison is exact too, so the order of the float operations here matters;
                // an algebraically equal rearrangement may round differently and fail.
                EXPECT_EQ(v, (2.0f * f + s - 1.0f) * opacity + s * (1.0f - opacity));
            }
        });
    }
}

// 2AB below a base of 0.5, 1 - 2(1 - A)(1 - B) above it, and the blend value at 0.5.
TEST(OverlayOf, FollowsTheBaseOnEitherSideOfOneHalf) {
    KeImage base(12, 5, 3), blend(12, 5, 3);
    Fill(base, blend);
    KeImage out;
    out.OverlayOf(base.RequestOverlay(blend));
    ASSERT_EQ(out.PlaneCount(), 3);
    ForEachSample(out, [&](int32_t c, int32_t x, int32_t y, float v) {
        const float a = Base(c, x, y), b = Blend(c, x, y);
        // For a blend value of 0.4, a base of 0.25 gives 2 * 0.25 * 0.4 = 0.2 and a base of 0.75
        // gives 1 - 2 * 0.25 * 0.6 = 0.7. At 0.5 both formulas come to b.
        const float expected = a < 0.5f   ? 2.0f * a * b
                               : a > 0.5f ? 1.0f - 2.0f * (1.0f - a) * (1.0f - b)
                                          : b;
        EXPECT_NEAR(v, expected, 1e-6f) << a << " over " << b;
    });
}

// Every image the blend reads may also be its target; the result is the one a separate target
// gets.
TEST(Blends, TargetMayBeEitherOperand) {
    KeImage base(21, 6, 3), blend(21, 6, 3);
    Fill(base, blend);
    KeImage linear, overlay;
    linear.LinearLight(blend.RequestLinearLight(base, 0.4f));
    overlay.OverlayOf(base.RequestOverlay(blend));
    for (int32_t target = 0; target < 2; ++target) {
        // Each blend overwrites one of its operands, so linear light and overlay need a fresh pair
        // each, in both rounds.
        KeImage b1(base.Size(), 3), f1(base.Size(), 3), b2(base.Size(), 3), f2(base.Size(), 3);
        Fill(b1, f1);
        Fill(b2, f2);
        // Round 0 writes over the base, round 1 over the blend image.
        KeImage& linearTarget = target == 0 ? b1 : f1;
        linearTarget.LinearLight(f1.RequestLinearLight(b1, 0.4f));
        KeImage& overlayTarget = target == 0 ? b2 : f2;
        overlayTarget.OverlayOf(b2.RequestOverlay(f2));
        ForEachSample(linear, [&](int32_t c, int32_t x, int32_t y, float v) {
            EXPECT_EQ(linearTarget.Pixel(c, x, y), v) << "target " << target;
            EXPECT_EQ(overlayTarget.Pixel(c, x, y), overlay.Pixel(c, x, y)) << "target " << target;
        });
    }
}

// The request refers to the images by address, so both must outlive it.
TEST(BlendRequest, CarriesBothImagesAndTheParameter) {
    KeImage first(2, 2, 1), second(2, 2, 1);
    const BlendRequest request = first.RequestBlend(second, 7);
    EXPECT_EQ(request.first, &first);
    EXPECT_EQ(request.second, &second);
    EXPECT_EQ(request.parameter, 7);
}

}  // namespace
