#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "image/KeImage.h"
#include "tests/image/image_samples.h"

namespace {

constexpr float kAmount = 150.0f;
constexpr float kSigma = 1.2f;

float Clamp01(float v) {
    return std::min(std::max(v, 0.0f), 1.0f);
}

// Edges and ramps in every plane, each plane its own.
float Detail(int32_t c, int32_t x, int32_t y) {
    const float edge = ((x + 2 * c) / 5 + y / 4) % 2 == 0 ? 0.2f : 0.75f;
    return edge + 0.01f * static_cast<float>((x * 3 + y * 7 + c) % 9);
}

// The sharpened value from the source and its blur, as a plain per-pixel formula.
float Sharpened(float a, float g) {
    return Clamp01(a + (kAmount / 100.0f) * (Clamp01(a - g) - (1.0f - Clamp01(1.0f - g + a))));
}

struct ThresholdCase {
    const char* name;
    float threshold;
};

class UnsharpThreshold : public ::testing::TestWithParam<ThresholdCase> {};

// Below 0 every pixel is in the mask and gets the sharpened value (up to the rounding of the
// blurred mask); above 1 none is, and the source comes back unchanged.
TEST_P(UnsharpThreshold, MaskAllOrNothing) {
    const float threshold = GetParam().threshold;
    KeImage src(23, 17, 3);
    FillImage(src, Detail);
    KeImage blur;
    blur.GaussBlur(src, kSigma, 5, 1);
    KeImage out;
    out.UnsharpMask(src, kAmount, kSigma, threshold);
    ASSERT_EQ(out.PlaneCount(), 3);
    ForEachSample(out, [&](int32_t c, int32_t x, int32_t y, float v) {
        const float a = src.Pixel(c, x, y);
        if (threshold > 1.0f) {
            EXPECT_EQ(v, a) << c << ":" << x << "," << y;
        } else {
            EXPECT_NEAR(v, Sharpened(a, blur.Pixel(c, x, y)), 1e-6f) << c << ":" << x << "," << y;
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Thresholds, UnsharpThreshold,
                         ::testing::Values(ThresholdCase{"BelowZero", -0.01f},
                                           ThresholdCase{"AboveOne", 1.01f}),
                         [](const auto& info) { return std::string(info.param.name); });

// With threshold 0 a pixel at or below its blur in some plane has mask 0 (a difference of 0
// equals the threshold and stays 0), and a pixel is in the mask only where all three planes
// pass: a flat third plane clears the mask everywhere, whatever the other two hold.
TEST(UnsharpMask, APixelIsInTheMaskOnlyWhereEveryPlanePasses) {
    KeImage src(23, 17, 3);
    FillImage(src, [](int32_t c, int32_t x, int32_t y) { return c == 2 ? 0.4f : Detail(c, x, y); });
    KeImage out;
    out.UnsharpMask(src, kAmount, kSigma, 0.0f);
    ForEachSample(out, [&](int32_t c, int32_t x, int32_t y, float v) {
        EXPECT_EQ(v, src.Pixel(c, x, y)) << c << ":" << x << "," << y;
    });
}

// The mask, blurred, weighs the sharpened value against the source; computed here from the
// per-plane masks and their product.
TEST(UnsharpMask, BlurredMaskWeighsSharpenedAgainstSource) {
    const float threshold = 0.02f;
    KeImage src(31, 19, 3);
    FillImage(src, Detail);
    KeImage blur;
    blur.GaussBlur(src, kSigma, 5, 1);
    KeImage mask(src.Size(), 1);
    FillImage(mask, [&](int32_t, int32_t x, int32_t y) {
        float product = 1.0f;
        for (int32_t c = 0; c < 3; ++c) {
            const float d = Clamp01(src.Pixel(c, x, y) - blur.Pixel(c, x, y));
            product *= d < threshold ? 0.0f : d > threshold ? 1.0f : d;
        }
        return product;
    });
    mask.GaussBlur(mask, kSigma, 5, 1);
    KeImage out;
    out.UnsharpMask(src, kAmount, kSigma, threshold);
    ForEachSample(out, [&](int32_t c, int32_t x, int32_t y, float v) {
        const float a = src.Pixel(c, x, y);
        const float m = mask.Pixel(0, x, y);
        EXPECT_NEAR(v, m * Sharpened(a, blur.Pixel(c, x, y)) + (1.0f - m) * a, 2e-6f)
            << c << ":" << x << "," << y;
    });
}

// The source is read until the last step: a target that is the source, or a view of it, gets
// the same result as a separate one.
TEST(UnsharpMask, TargetMayBeTheSource) {
    KeImage src(29, 13, 3);
    FillImage(src, Detail);
    KeImage expected;
    expected.UnsharpMask(src, kAmount, kSigma, 0.01f);
    KeImage image(src.Size(), 3);
    image.CopyFrom(src);
    image.UnsharpMask(image, kAmount, kSigma, 0.01f);
    KeImage viewed(src.Size(), 3);
    viewed.CopyFrom(src);
    KeImage view = viewed.Roi(0, 0, viewed.Width(), viewed.Height());
    view.UnsharpMask(viewed, kAmount, kSigma, 0.01f);
    ForEachSample(expected, [&](int32_t c, int32_t x, int32_t y, float v) {
        EXPECT_EQ(image.Pixel(c, x, y), v) << c << ":" << x << "," << y;
        EXPECT_EQ(viewed.Pixel(c, x, y), v) << c << ":" << x << "," << y;
    });
}

}  // namespace
