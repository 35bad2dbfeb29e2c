#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "image/KeImage.h"
#include "kit/alloc.h"
#include "kit/status.h"
#include "tests/engine/framed_image.h"
#include "tests/engine/plain_padded_core.h"
#include "tests/engine/test_images.h"

namespace {

using namespace testing_images;

// Float rounding of the core against the plain computation below.
constexpr double kTolerance = 2e-5;

struct PaddedCase {
    int32_t width, height, radius;
    bool halo;
};

// A synthetic plane of the case's size with the core's frame of radius + 4 pixels, all of it
// texture: the frame is read as the image's own neighbourhood, as inside a tiled image.
class PaddedCore : public ::testing::TestWithParam<PaddedCase> {
  protected:
    PaddedCore() {
        const PaddedCase& c = GetParam();
        const int32_t frame = 2 * (c.radius + 4);
        Load(Synthetic(c.width + frame, c.height + frame, 1, 23), source);
    }

    KeImage source;
};

// The window of the extremes is read from the frame, and the smoothing sees 4 pixels beyond
// the target.
TEST_P(PaddedCore, MatchesThePlainComputation) {
    const PaddedCase& c = GetParam();
    KeImage result;
    result.LocalContrastPadded(source, c.radius, c.halo);
    ASSERT_EQ(result.Width(), c.width);
    ASSERT_EQ(result.Height(), c.height);
    const reference::Plane plain = plain_padded_core::PaddedCore(source, c.radius, c.halo);
    EXPECT_LT(MaxDifference(Read(result), {plain}), kTolerance);
}

// The target may be the inner area of the source itself.
TEST_P(PaddedCore, InTheSourcesInnerAreaGivesTheSameResult) {
    const PaddedCase& c = GetParam();
    KeImage separate;
    separate.LocalContrastPadded(source, c.radius, c.halo);
    KeImage inner = source.Inset(c.radius + 4);
    inner.LocalContrastPadded(source, c.radius, c.halo);
    EXPECT_TRUE(SameBits(inner, separate));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PaddedCore,
    ::testing::Values(PaddedCase{31, 22, 1, false}, PaddedCase{31, 22, 1, true},
                      PaddedCase{17, 26, 3, false}, PaddedCase{17, 26, 3, true},
                      PaddedCase{5, 4, 6, true}, PaddedCase{1, 1, 2, true}),
    [](const auto& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
               "_radius" + std::to_string(info.param.radius) + (info.param.halo ? "_halo" : "");
    });

// Without halo and with the same windows, the padded core and the other core differ only by
// their smoothing: where the extremes are flat, neither smoothing changes them.
TEST(PaddedCore, AConstantImageComesBackUnchanged) {
    for (bool halo : {false, true}) {
        KeImage input(12, 9, 1);
        for (int32_t y = 0; y < 9; ++y)
            for (int32_t x = 0; x < 12; ++x)
                input.Pixel(0, x, y) = 0.375f;
        KeImage framed;
        framed_image::Frame(input, 6, framed);
        KeImage result;
        result.LocalContrastPadded(framed, 2, halo);
        for (int32_t y = 0; y < 9; ++y)
            for (int32_t x = 0; x < 12; ++x)
                ASSERT_NEAR(result.Pixel(0, x, y), 0.375f, 1e-6) << x << "," << y << " " << halo;
    }
}

// Without halo the padded core takes the other core's windows, replicated pixels beyond the
// image's edges included, and only its smoothing differs: on a textured image with a replicated
// frame, the other core's dilation and erosion (replicated border) of the image and 4 pixels
// around it, smoothed by the recursive Gaussian, give the padded core's result.
TEST(PaddedCore, TakesTheWindowsOfTheOtherCore) {
    constexpr int32_t r = 2, n = 2 * r + 1;
    KeImage input;
    Load(Synthetic(23, 17, 1, 37), input);
    KeImage framed, margin;
    framed_image::Frame(input, r + 4, framed);
    framed_image::Frame(input, 4, margin);
    KeImage padded;
    padded.LocalContrastPadded(framed, r, false);

    const std::vector<uint8_t> mask(n * n, 1);
    KeImage maximum, minimum;
    maximum.Dilate(margin, mask.data(), n, 1);
    minimum.Erode(margin, mask.data(), n, 1);
    maximum.RecursiveGauss(maximum, 0.7f * r);
    minimum.RecursiveGauss(minimum, 0.7f * r);
    reference::Plane expected(23, 17);
    for (int32_t y = 0; y < 17; ++y)
        for (int32_t x = 0; x < 23; ++x) {
            const double X = input.Pixel(0, x, y);
            const double H = maximum.Pixel(0, x + 4, y + 4), L = minimum.Pixel(0, x + 4, y + 4);
            expected.at(x, y) = (X - L) + X * (1 - (H - L));
        }
    EXPECT_LT(MaxDifference(Read(padded), {expected}), kTolerance);
}

struct RefusedCase {
    std::string name;
    int32_t sourceSide, radius;
    int32_t targetSide, targetPlanes;  // 0 planes: an empty target
    IppStatus status;
};

class PaddedCoreRefused : public ::testing::TestWithParam<RefusedCase> {};

// Radius 0 would smooth with sigma 0: refused like the other core's radius 0; a negative or
// oversized radius has no mask. A source without an area inside its frame of radius + 4, and a
// target that is not one plane of that area, would be read beyond their planes. Each is refused
// before anything is allocated or written.
TEST_P(PaddedCoreRefused, BeforeAnythingIsTouched) {
    const RefusedCase& c = GetParam();
    KeImage source(c.sourceSide, c.sourceSide, 1);
    KeImage target;
    if (c.targetPlanes > 0) target.Allocate(c.targetSide, c.targetSide, c.targetPlanes);
    for (int32_t p = 0; p < c.targetPlanes; ++p)
        target.Pixel(p, 0, 0) = 0.25f;
    const int64_t made = kit::AllocationsMade();
    try {
        target.LocalContrastPadded(source, c.radius, true);
        ADD_FAILURE() << "accepted";
    } catch (IppStatus thrown) {
        EXPECT_EQ(thrown, c.status);
    }
    EXPECT_EQ(kit::AllocationsMade(), made);
    EXPECT_EQ(target.PlaneCount(), c.targetPlanes);
    for (int32_t p = 0; p < c.targetPlanes; ++p)
        EXPECT_EQ(target.Pixel(p, 0, 0), 0.25f) << "plane " << p;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PaddedCoreRefused,
    ::testing::Values(RefusedCase{"RadiusZero", 20, 0, 0, 0, kit::kBadArgument},
                      RefusedCase{"RadiusNegative", 20, -1, 0, 0, kit::kMaskSizeError},
                      RefusedCase{"RadiusWithoutMask", 20, std::numeric_limits<int32_t>::max(), 0,
                                  0, kit::kMaskSizeError},
                      RefusedCase{"SourceSmallerThanItsFrame", 5, 1, 0, 0, kit::kSizeError},
                      RefusedCase{"SourceOfItsFrameOnly", 10, 1, 0, 0, kit::kSizeError},
                      RefusedCase{"TargetLargerThanTheInnerArea", 12, 1, 10, 1, kit::kSizeError},
                      RefusedCase{"TargetSmallerThanTheInnerArea", 14, 1, 3, 1, kit::kSizeError},
                      RefusedCase{"TargetOfThreePlanes", 12, 1, 2, 3, kit::kSizeError}),
    [](const auto& info) { return info.param.name; });

struct OverlayCase {
    float base, blend, expected;
};

// Bases below 0.5 take 2ab, above 1 - 2(1 - a)(1 - b), and exactly 0.5 gives the blend; nothing
// is clamped.
TEST(OverlayPlanes, TakesTheFormOfTheBase) {
    const OverlayCase cases[] = {
        {0.5f, 0.3f, 0.3f},
        {0.5f, 0.9f, 0.9f},
        {0.49f, 0.3f, 2 * 0.49f * 0.3f},
        {0.51f, 0.3f, 1 - 2 * (1 - 0.51f) * (1 - 0.3f)},
        {0.25f, 1.5f, 0.75f},
        {0.75f, 1.5f, 1.25f},
        {0.0f, 0.8f, 0.0f},
        {1.0f, 0.2f, 1.0f},
    };
    const int32_t n = static_cast<int32_t>(std::size(cases));
    KeImage base(n, 2, 1), blend(n, 2, 1);
    for (int32_t i = 0; i < n; ++i)
        for (int32_t y = 0; y < 2; ++y) {
            base.Pixel(0, i, y) = cases[i].base;
            blend.Pixel(0, i, y) = cases[i].blend;
        }
    KeImage separate;
    separate.OverlayPlanes(base, blend);
    for (int32_t i = 0; i < n; ++i) {
        if (cases[i].base == 0.5f) {
            EXPECT_EQ(separate.Pixel(0, i, 1), cases[i].expected) << "case " << i;
        } else {
            EXPECT_NEAR(separate.Pixel(0, i, 1), cases[i].expected, 1e-6) << "case " << i;
        }
    }
    base.OverlayPlanes(base, blend);  // the base copied first, so it may be the target
    EXPECT_TRUE(SameBits(base, separate));
}

// A one-plane operand serves every plane of the other, whichever of the two it is; the result
// has the larger plane count, and the base may be the target.
TEST(OverlayPlanes, AppliesAOnePlaneOperandToEveryPlane) {
    KeImage colour, grey;
    Load(Synthetic(13, 8, 3, 71), colour);
    Load(Synthetic(13, 8, 1, 73), grey);
    for (const bool greyBlend : {true, false}) {
        const KeImage& base = greyBlend ? colour : grey;
        const KeImage& blend = greyBlend ? grey : colour;
        KeImage result;
        result.OverlayPlanes(base, blend);
        ASSERT_EQ(result.PlaneCount(), 3);
        double worst = 0;
        for (int32_t c = 0; c < 3; ++c)
            for (int32_t y = 0; y < 8; ++y)
                for (int32_t x = 0; x < 13; ++x) {
                    const double a = base.Pixel(greyBlend ? c : 0, x, y);
                    const double b = blend.Pixel(greyBlend ? 0 : c, x, y);
                    worst = std::max(
                        worst, std::fabs(result.Pixel(c, x, y) - plain_padded_core::Overlay(a, b)));
                }
        EXPECT_LT(worst, 1e-6) << (greyBlend ? "one-plane blend" : "one-plane base");
        if (greyBlend) {
            KeImage inPlace;
            inPlace.CopyFrom(colour);
            inPlace.OverlayPlanes(inPlace, grey);
            EXPECT_TRUE(SameBits(inPlace, result));
        }
    }
}

struct OverlayRefusedCase {
    std::string name;
    int32_t basePlanes, blendPlanes, blendWidth, targetPlanes, targetWidth;
};

class OverlayPlanesRefused : public ::testing::TestWithParam<OverlayRefusedCase> {};

// Operands that neither match nor have a one-plane side, operands of two sizes, and a target
// not of the result's planes and size would be read or written beyond their planes: refused
// with the kit's size status before anything is written.
TEST_P(OverlayPlanesRefused, BeforeAnythingIsWritten) {
    const OverlayRefusedCase& c = GetParam();
    KeImage base(6, 4, c.basePlanes), blend(c.blendWidth, 4, c.blendPlanes);
    KeImage target(c.targetWidth, 4, c.targetPlanes);
    for (int32_t p = 0; p < c.targetPlanes; ++p)
        target.Pixel(p, 1, 1) = 0.25f;
    try {
        target.OverlayPlanes(base, blend);
        ADD_FAILURE() << "accepted";
    } catch (IppStatus thrown) {
        EXPECT_EQ(thrown, kit::kSizeError);
    }
    for (int32_t p = 0; p < c.targetPlanes; ++p)
        EXPECT_EQ(target.Pixel(p, 1, 1), 0.25f) << "plane " << p;
}

INSTANTIATE_TEST_SUITE_P(Cases, OverlayPlanesRefused,
                         ::testing::Values(OverlayRefusedCase{"ThreePlanesOnTwo", 2, 3, 6, 3, 6},
                                           OverlayRefusedCase{"TwoPlanesOnThree", 3, 2, 6, 3, 6},
                                           OverlayRefusedCase{"BlendOfAnotherSize", 3, 1, 5, 3, 6},
                                           OverlayRefusedCase{"TargetOfOnePlane", 1, 3, 6, 1, 6},
                                           OverlayRefusedCase{"TargetOfMorePlanes", 1, 1, 6, 3, 6},
                                           OverlayRefusedCase{"TargetOfAnotherSize", 3, 3, 6, 3,
                                                              7}),
                         [](const auto& info) { return info.param.name; });

// A flat source has no high frequencies: half of it plus half of its inverted blur is 0.5.
// Elsewhere it is 0.5 s + 0.5 (1 - G(s)), also in place.
TEST(HighPassHalf, IsHalfTheSourcePlusHalfTheInvertedBlur) {
    KeImage flat(30, 20, 1);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 30; ++x)
            flat.Pixel(0, x, y) = 0.7f;
    KeImage flatPass;
    flatPass.HighPassHalf(flat, 3.0f);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 30; ++x)
            ASSERT_NEAR(flatPass.Pixel(0, x, y), 0.5f, 1e-6) << x << "," << y;

    KeImage source;
    Load(Synthetic(30, 20, 1, 31), source);
    KeImage blur;
    blur.FastGaussBlur(source, 2.0f, 4);
    KeImage separate;
    separate.HighPassHalf(source, 2.0f);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 30; ++x)
            ASSERT_NEAR(separate.Pixel(0, x, y),
                        0.5 * source.Pixel(0, x, y) + 0.5 * (1 - blur.Pixel(0, x, y)), 1e-6);
    source.HighPassHalf(source, 2.0f);
    EXPECT_TRUE(SameBits(source, separate));
}

}  // namespace
