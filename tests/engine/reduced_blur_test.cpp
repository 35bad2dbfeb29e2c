// The core's reduced blurs, kept at the reduced size and expanded a band of rows at a time,
// against the image model's fast blur of the same plane.
#include "engine/reduced_blur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "image/KeImage.h"
#include "image/gauss_reduction.h"
#include "tests/engine/test_images.h"

namespace {

using namespace testing_images;

// The full-size plane of a reduced blur, expanded into `out` in bands of `bandRows` rows.
void Expand(const ReducedBlur& blur, int32_t bandRows, KeImage& out) {
    const KeSize size = blur.FullSize();
    out.Allocate(size, 1);
    std::vector<float> mixed(static_cast<size_t>(blur.MixedFloats()));
    for (int32_t first = 0; first < size.height; first += bandRows) {
        const int32_t count = std::min(bandRows, size.height - first);
        blur.ExpandRows(first, count, &out.Pixel(0, 0, first), out.Step(0), mixed.data());
    }
}

// A blur of the plane with sigma, and a second one (the halo's) of that blur's full-size form
// with chainedSigma; scale and chainedScale are the reductions the fast blur takes for them.
struct ReducedCase {
    const char* name;
    int32_t width, height;
    float sigma, chainedSigma;
    int32_t scale, chainedScale;
};

void PrintTo(const ReducedCase& c, std::ostream* os) {
    *os << c.name;
}

class ReducedBlurs : public ::testing::TestWithParam<ReducedCase> {};

TEST_P(ReducedBlurs, ExpandToTheFastBlurOfTheSamePlane) {
    const ReducedCase& c = GetParam();
    KeImage source;
    Load(Synthetic(c.width, c.height, 1, 31), source);
    const GaussReduction plan = PlanGaussReduction(source.Size(), c.sigma);
    const GaussReduction chainedPlan = PlanGaussReduction(source.Size(), c.chainedSigma);
    ASSERT_EQ(plan.scale, c.scale);
    ASSERT_EQ(chainedPlan.scale, c.chainedScale);
    const ReducedBlur blur(source, plan, 4);
    const ReducedBlur chained(blur, chainedPlan, 4);

    KeImage expected, expectedChained;
    expected.FastGaussBlur(source, c.sigma, 4);
    expectedChained.FastGaussBlur(expected, c.chainedSigma, 4);
    for (int32_t bandRows : {7, c.height}) {
        KeImage expanded, expandedChained;
        Expand(blur, bandRows, expanded);
        Expand(chained, bandRows, expandedChained);
        EXPECT_TRUE(SameBits(expanded, expected)) << "bands of " << bandRows;
        EXPECT_TRUE(SameBits(expandedChained, expectedChained)) << "bands of " << bandRows;
    }
}

// The core's smoothing (sigma 0.7 r) and its halo blur (sigma r) at radii 6 and 10; on the larger
// image radius 10 smooths at half size and blurs for the halo at a quarter.
INSTANTIATE_TEST_SUITE_P(Planes, ReducedBlurs,
                         ::testing::Values(ReducedCase{"RadiusSix", 640, 521, 4.2f, 6.0f, 2, 2},
                                           ReducedCase{"RadiusTen", 640, 521, 7.0f, 10.0f, 2, 2},
                                           ReducedCase{"RadiusTenTwoReductions", 1030, 1010, 7.0f,
                                                       10.0f, 2, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
