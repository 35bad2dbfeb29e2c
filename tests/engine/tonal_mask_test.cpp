/*
 * Checks KeImage::TonalMask, which blends a source with an enhanced image by a weight that follows
 * the source's luminance. The parameterized test feeds the same synthetic images to KeImage and to
 * the reference model and compares the results within a tolerance. The other tests need no model:
 * they use weights whose result can be worked out by hand, and a target that is also an input.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "image/KeImage.h"
#include "tests/engine/reference_model.h"
#include "tests/engine/test_images.h"

namespace {

using namespace testing_images;

struct WeightCase {
    int32_t sourcePlanes, enhancedPlanes;
    float s, m, h;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in WeightCase's
// namespace; without it a failing case would be shown as raw bytes.
void PrintTo(const WeightCase& w, std::ostream* os) {
    *os << w.sourcePlanes << " planes, enhanced " << w.enhancedPlanes << ", s " << w.s << " m "
        << w.m << " h " << w.h;
}

class TonalWeights : public ::testing::TestWithParam<WeightCase> {};

// Weights outside [0, 1] are allowed; only their sum is clamped.
TEST_P(TonalWeights, BlendsByTheLuminanceWeightOfTheModel) {
    const WeightCase& wc = GetParam();
    const reference::Image source = Synthetic(23, 11, wc.sourcePlanes, 2);
    const reference::Image enhanced = Synthetic(23, 11, wc.enhancedPlanes, 3);
    KeImage sourceImage, enhancedImage;
    Load(source, sourceImage);
    Load(enhanced, enhancedImage);
    // The result starts without planes, so TonalMask also has to give it its size and plane count.
    KeImage result;
    result.TonalMask(sourceImage, enhancedImage, wc.s, wc.m, wc.h);
    const reference::Image expected = reference::TonalMask(source, enhanced, wc.s, wc.m, wc.h);
    EXPECT_LT(MaxDifference(Read(result), expected), 1e-5);
}

// The fourth case pairs three source planes with a single enhanced plane; the second and last use
// weights below 0 and above 1.
INSTANTIATE_TEST_SUITE_P(Weights, TonalWeights,
                         ::testing::Values(WeightCase{1, 1, 0.2f, 0.7f, 0.4f},
                                           WeightCase{1, 1, 2.0f, -0.5f, 1.5f},
                                           WeightCase{3, 3, 0.3f, 0.9f, 0.1f},
                                           WeightCase{3, 1, 1.0f, 0.0f, 0.5f},
                                           WeightCase{3, 3, -1.0f, 3.0f, 0.0f}));

// All ones take the enhanced image, all zeros the source.
TEST(TonalMask, UniformWeightsSelectOneSide) {
    const reference::Image source = Synthetic(17, 9, 3, 4);
    const reference::Image enhanced = Synthetic(17, 9, 3, 5);
    KeImage sourceImage, enhancedImage;
    Load(source, sourceImage);
    Load(enhanced, enhancedImage);
    KeImage ones, zeros;
    ones.TonalMask(sourceImage, enhancedImage, 1.0f, 1.0f, 1.0f);
    zeros.TonalMask(sourceImage, enhancedImage, 0.0f, 0.0f, 0.0f);
    EXPECT_LT(MaxDifference(Read(ones), enhanced), 1e-6);
    EXPECT_LT(MaxDifference(Read(zeros), source), 1e-6);
}

// s = 0, m = h = 1 on one plane: black keeps the source, a quarter takes the mean, half and
// above take the enhanced value. With s = 2 black takes the enhanced value (W clamped to 1).
TEST(TonalMask, MembershipsFollowTheLuminance) {
    struct Pixel {
        float luminance, s, expectedWeight;
    };
    // At 0.25 the weight lies halfway between s = 0 and m = 1, hence 0.5.
    const Pixel pixels[] = {{0.0f, 0.0f, 0.0f},  {0.25f, 0.0f, 0.5f}, {0.5f, 0.0f, 1.0f},
                            {0.75f, 0.0f, 1.0f}, {1.0f, 0.0f, 1.0f},  {0.0f, 2.0f, 1.0f}};
    for (const Pixel& p : pixels) {
        KeImage source(5, 3, 1), enhanced(5, 3, 1);
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 5; ++x) {
                source.Pixel(0, x, y) = p.luminance;
                enhanced.Pixel(0, x, y) = 0.6f;
            }
        KeImage result;
        result.TonalMask(source, enhanced, p.s, 1.0f, 1.0f);
        // For luminance 0.25 this is 0.5 * 0.6 + 0.5 * 0.25 = 0.425.
        const float expected = p.expectedWeight * 0.6f + (1 - p.expectedWeight) * p.luminance;
        // (4, 2) is the last pixel of the last row, so a loop that stops short in either direction
        // shows up here.
        EXPECT_FLOAT_EQ(result.Pixel(0, 4, 2), expected) << "luminance " << p.luminance;
    }
}

// The enhanced image is copied before the target is touched.
TEST(TonalMask, TargetMayBeTheEnhancedImage) {
    for (int32_t planes : {1, 3}) {
        KeImage source, enhanced, separate;
        Load(Synthetic(15, 7, planes, 6), source);
        Load(Synthetic(15, 7, planes, 7), enhanced);
        // This call has to come first, because the next one overwrites the enhanced image that
        // both of them read.
        separate.TonalMask(source, enhanced, 0.4f, 1.2f, 0.3f);
        enhanced.TonalMask(source, enhanced, 0.4f, 1.2f, 0.3f);
        EXPECT_TRUE(SameBits(enhanced, separate)) << planes << " planes";
    }
}

}  // namespace
