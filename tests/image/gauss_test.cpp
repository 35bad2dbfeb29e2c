/*
 * Tests the Gaussian blur of KeImage, the plan that shrinks large images before a wide blur, and
 * the release of work memory on failure. FastGaussBlur is checked by rebuilding its result from
 * PlanGaussReduction, Resize and GaussBlur, so it must agree with them bit for bit. Impulse,
 * constant and inset images then pin down kernel reach, normalisation and border handling. Tests
 * that force a failure arm a hook in kit, run the blur, disarm the hook and compare the count of
 * live allocations with the one taken before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "image/KeImage.h"
#include "image/gauss_reduction.h"
#include "kit/alloc.h"
#include "kit/gauss.h"
#include "tests/image/filter_images.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct ReductionCase {
    const char* name;
    KeSize size;
    float sigma;
    int32_t scale;
    float reducedSigma;
    KeSize reducedSize;
};

class GaussReductions : public ::testing::TestWithParam<ReductionCase> {};

// For 2000 x 3000 at sigma 10 the plan goes to 1000 x 1500 at 5, then to 500 x 750 at 2.5, giving
// scale 4. For 8000 x 8000 at sigma 100 it stops after four halvings with sigma still 6.25,
// because the side has come down to 500. Odd sides round down: 501 becomes 250.
TEST_P(GaussReductions, HalveWhileSigmaAbove4AndShortSideAbove500) {
    const ReductionCase& c = GetParam();
    const GaussReduction r = PlanGaussReduction(c.size, c.sigma);
    EXPECT_EQ(r.scale, c.scale);
    // NaN compares unequal to itself, so it needs its own check; it also fails the comparison with
    // 4, which is why no halving is expected.
    if (std::isnan(c.sigma)) {
        EXPECT_TRUE(std::isnan(r.sigma));
    } else {
        EXPECT_EQ(r.sigma, c.reducedSigma);
    }
    EXPECT_EQ(r.size.width, c.reducedSize.width);
    EXPECT_EQ(r.size.height, c.reducedSize.height);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, GaussReductions,
    ::testing::Values(ReductionCase{"SigmaExactly4", {8000, 8000}, 4.0f, 1, 4.0f, {8000, 8000}},
                      ReductionCase{"OneHalving", {501, 800}, 4.5f, 2, 2.25f, {250, 400}},
                      ReductionCase{"ShortSide500", {500, 5000}, 4.5f, 1, 4.5f, {500, 5000}},
                      ReductionCase{"TwoHalvings", {2000, 3000}, 10.0f, 4, 2.5f, {500, 750}},
                      ReductionCase{"FourHalvings", {8000, 8000}, 100.0f, 16, 6.25f, {500, 500}},
                      ReductionCase{"NaNSigma", {8000, 8000}, kNaN, 1, kNaN, {8000, 8000}}),
    [](const ::testing::TestParamInfo<ReductionCase>& info) {
        return std::string(info.param.name);
    });

// The reduced path blurs a copy scaled down by the plan and scales the result back; without a
// reduction the fast blur is the blur with a replicated border.
TEST(FastGaussBlur, BlursTheReducedCopyOrTheImage) {
    // At sigma 4.5 the first size is halved once, and the second is left alone because its short
    // side is not above 500.
    for (KeSize size : {KeSize{501, 800}, KeSize{500, 620}}) {
        KeImage src(size, 2);
        FillRandom(src, 3);
        KeImage fast;
        fast.FastGaussBlur(src, 4.5f, 4);
        const GaussReduction r = PlanGaussReduction(size, 4.5f);
        KeImage expected;
        if (r.scale == 1) {
            expected.GaussBlur(src, 4.5f, 4, 1);
        } else {
            KeImage small;
            small.Resize(src, r.size);
            small.GaussBlur(small, r.sigma, 4, 1);
            expected.Resize(small, size);
        }
        // SameSamples loops over the planes of its first argument, so an empty result would pass
        // without this check.
        ASSERT_EQ(fast.PlaneCount(), 2);
        EXPECT_TRUE(SameSamples(fast, expected)) << size.width;
    }
}

struct RadiusCase {
    float sigma;
    int32_t factor;
    int32_t radius;
};

class GaussKernelRadius : public ::testing::TestWithParam<RadiusCase> {};

// An impulse spreads exactly r = ceil(factor x sigma) pixels along a row.
TEST_P(GaussKernelRadius, ImpulseReachesExactlyR) {
    const RadiusCase& c = GetParam();
    KeImage impulse(41, 41, 1);
    // The impulse sits 20 pixels from each edge, well beyond the largest radius of 5, so the
    // border has no part in the result.
    FillImage(impulse, [](int32_t, int32_t x, int32_t y) { return x == 20 && y == 20 ? 1.0f : 0; });
    KeImage blurred;
    blurred.GaussBlur(impulse, c.sigma, c.factor, 1);
    EXPECT_GT(blurred.Pixel(0, 20 + c.radius, 20), 0.0f);
    EXPECT_EQ(blurred.Pixel(0, 20 + c.radius + 1, 20), 0.0f);
    EXPECT_EQ(blurred.Pixel(0, 20, 20 - c.radius - 1), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Kernels, GaussKernelRadius,
                         ::testing::Values(RadiusCase{0.7f, 4, 3}, RadiusCase{0.75f, 4, 3},
                                           RadiusCase{0.76f, 4, 4}, RadiusCase{1.0f, 5, 5}));

TEST(GaussBlur, ConstantPlaneIsKeptOnBothPaths) {
    KeImage src(620, 530, 1);  // large enough for the reduced path at sigma 9
    FillImage(src, [](int32_t, int32_t, int32_t) { return 0.3f; });
    KeImage blurred;
    blurred.GaussBlur(src, 2.0f, 4, 1);
    KeImage fast;
    // One halving gives 310 x 265 at sigma 4.5, where the short side ends the reduction.
    fast.FastGaussBlur(src, 9.0f, 4);
    ForEachSample(blurred, [](int32_t, int32_t x, int32_t y, float v) {
        ASSERT_NEAR(v, 0.3f, 1e-6f) << x << "," << y;
    });
    ForEachSample(fast, [](int32_t, int32_t x, int32_t y, float v) {
        ASSERT_NEAR(v, 0.3f, 1e-6f) << x << "," << y;
    });
}

TEST(GaussBlur, InPlaceEqualsSeparateTarget) {
    KeImage src(67, 45, 3);
    FillRandom(src, 8);
    KeImage separate;
    separate.GaussBlur(src, 2.0f, 4, 1);
    // Comes after the separate blur, because it overwrites the source.
    src.GaussBlur(src, 2.0f, 4, 1);
    EXPECT_TRUE(SameSamples(src, separate));

    // One halving applies here, to 260 x 265 at sigma 2.5, so the reduced path is run in place
    // too.
    KeImage large(520, 530, 1);
    FillRandom(large, 9);
    KeImage fast;
    fast.FastGaussBlur(large, 5.0f, 4);
    large.FastGaussBlur(large, 5.0f, 4);
    EXPECT_TRUE(SameSamples(large, fast));
}

// Any border code but 1 reads the r pixels around the region from memory: on an inset view by r
// that is the replicated blur of the whole image, away from its edges.
TEST(GaussBlur, InMemoryBorderReadsAroundTheView) {
    KeImage whole(50, 40, 2);
    FillRandom(whole, 4);
    KeImage replicated;
    replicated.GaussBlur(whole, 1.2f, 4, 1);
    const int32_t r = 5;  // ceil(4 x 1.2)
    // The pixels of this view lie at least 5 from the edge of whole, so the replicated blur there
    // uses real pixels alone and the two border forms must agree.
    KeImage inner = whole.Inset(r);
    KeImage blurred;
    blurred.GaussBlur(inner, 1.2f, 4, 0);
    KeImage expected = replicated.Inset(r);
    EXPECT_TRUE(SameSamples(blurred, expected));
}

struct FailureCase {
    const char* name;
    int64_t call;  // Gaussian kit call that fails: 1 sizes, 2 init, 3 + i plane i
    IppStatus status;
    int32_t blurredPlanes;
};

class GaussStepFailures : public ::testing::TestWithParam<FailureCase> {};

// A status from any step, a warning as well as an error, is thrown once the specification and
// the buffer are released; the planes before a failing one keep their blur.
TEST_P(GaussStepFailures, AreThrownWithTheWorkDataReleased) {
    const FailureCase& c = GetParam();
    KeImage src(30, 20, 3);
    FillRandom(src, 2);
    KeImage expected;
    expected.GaussBlur(src, 1.5f, 4, 1);
    KeImage target(30, 20, 3);
    FillImage(target, [](int32_t, int32_t, int32_t) { return -1.0f; });
    KeImage untouched(30, 20, 3);
    FillImage(untouched, [](int32_t, int32_t, int32_t) { return -1.0f; });

    // Counted once all the images exist, so that a difference afterwards points to work data the
    // blur still holds.
    const int64_t live = kit::LiveAllocations();
    kit::InjectGaussianStatus(c.call, c.status);
    try {
        target.GaussBlur(src, 1.5f, 4, 1);
        ADD_FAILURE() << "no exception";
    } catch (IppStatus thrown) {
        EXPECT_EQ(thrown, c.status);
    }
    kit::InjectGaussianStatus(0, kit::kOk);
    EXPECT_EQ(kit::LiveAllocations(), live);
    for (int32_t p = 0; p < 3; ++p) {
        // The failing plane itself must keep its -1, even for a warning: call 4 is plane 1, so
        // plane 0 alone is blurred.
        EXPECT_TRUE(SamePlane(target, p < c.blurredPlanes ? expected : untouched, p));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, GaussStepFailures,
    ::testing::Values(FailureCase{"SizesWarning", 1, kit::kNoOperation, 0},
                      FailureCase{"InitWarning", 2, kit::kNoOperation, 0},
                      FailureCase{"SecondPlaneWarning", 4, kit::kNoOperation, 1},
                      FailureCase{"LastPlaneError", 5, kit::kStepError, 2}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    float sigma;
    int32_t factor;
    IppStatus status;
};

class GaussRefusals : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(GaussRefusals, ThrowTheKitsStatusHoldingNothing) {
    const RefusedCase& c = GetParam();
    KeImage src(9, 7, 1);
    KeImage target(9, 7, 1);
    const int64_t live = kit::LiveAllocations();
    try {
        target.GaussBlur(src, c.sigma, c.factor, 1);
        ADD_FAILURE() << "no exception";
    } catch (IppStatus thrown) {
        EXPECT_EQ(thrown, c.status);
    }
    EXPECT_EQ(kit::LiveAllocations(), live);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, GaussRefusals,
    ::testing::Values(RefusedCase{"ZeroSigma", 0.0f, 4, kit::kBadArgument},
                      RefusedCase{"NegativeSigma", -2.0f, 4, kit::kBadArgument},
                      RefusedCase{"NaNSigma", kNaN, 4, kit::kBadArgument},
                      RefusedCase{"ZeroFactor", 1.0f, 0, kit::kBadArgument},
                      // the radius saturates instead of overflowing; its blocks cannot be sized
                      RefusedCase{"InfiniteSigma", std::numeric_limits<float>::infinity(), 4,
                                  kit::kSizeError}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(GaussBlur, WorkDataThatCannotBeAllocatedThrowsNoMemory) {
    KeImage src(9, 7, 1);
    KeImage target(9, 7, 1);
    // The target already has the shape of the source, so no allocation for its planes shifts this
    // count.
    for (int64_t failing : {1, 2}) {  // the specification, then the buffer
        const int64_t live = kit::LiveAllocations();
        kit::FailAllocation(failing);
        EXPECT_THROW(target.GaussBlur(src, 1.0f, 4, 1), NO_MEMORY_ERROR) << failing;
        kit::FailAllocation(0);
        EXPECT_EQ(kit::LiveAllocations(), live) << failing;
    }
}

}  // namespace
