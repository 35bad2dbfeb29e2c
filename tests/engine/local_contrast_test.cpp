#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "image/KeImage.h"
#include "kit/alloc.h"
#include "tests/engine/reference_model.h"
#include "tests/engine/test_images.h"

namespace {

using namespace testing_images;

// Float rounding of the optimised code against the double-precision model.
constexpr double kTolerance = 2e-5;
// Float rounding of the optimised code against its formulas in double over the same float planes.
constexpr double kComposedTolerance = 2e-6;

struct CoreCase {
    int32_t width, height, radius;
    bool halo;
};

void PrintTo(const CoreCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << " radius " << c.radius << (c.halo ? " halo" : "");
}

class LocalContrastCore : public ::testing::TestWithParam<CoreCase> {};

TEST_P(LocalContrastCore, MatchesThePlainModel) {
    const CoreCase& cc = GetParam();
    const reference::Image source = Synthetic(cc.width, cc.height, 1, 17);
    KeImage image;
    Load(source, image);
    KeImage result;
    result.LocalContrast(image, cc.radius, cc.halo);
    const reference::Plane expected = reference::LocalContrast(source[0], cc.radius, cc.halo);
    EXPECT_LT(MaxDifference(Read(result), {expected}), kTolerance);
}

// The source is read only before the target is written, so it may be the target.
TEST_P(LocalContrastCore, InPlaceGivesTheSameResult) {
    const CoreCase& cc = GetParam();
    KeImage image;
    Load(Synthetic(cc.width, cc.height, 1, 5), image);
    KeImage separate;
    separate.LocalContrast(image, cc.radius, cc.halo);
    image.LocalContrast(image, cc.radius, cc.halo);
    EXPECT_TRUE(SameBits(image, separate));
}

INSTANTIATE_TEST_SUITE_P(Sizes, LocalContrastCore,
                         ::testing::Values(CoreCase{37, 23, 1, false}, CoreCase{37, 23, 1, true},
                                           CoreCase{29, 41, 3, false}, CoreCase{29, 41, 3, true},
                                           CoreCase{7, 5, 4, true}, CoreCase{64, 3, 2, true}));

// The core on an image whose short side is above 500, composed from the image operations it
// rests on: the extremes by dilation and erosion with side 2r + 1, smoothed by FastGaussBlur with
// sigma 0.7 r (full size at radius 5, reduced from radius 6 on), and with halo the high passes of
// H' and L' by FastGaussBlur with sigma r (reduced from radius 5 on).
reference::Plane ComposedCore(const KeImage& source, int32_t radius, bool halo) {
    const int32_t n = 2 * radius + 1;
    const std::vector<uint8_t> mask(static_cast<size_t>(n) * n, 1);
    KeImage high, low;
    high.Dilate(source, mask.data(), n, 1);
    low.Erode(source, mask.data(), n, 1);
    const float sigma = 0.7f * static_cast<float>(radius);
    high.FastGaussBlur(high, sigma, 4);
    low.FastGaussBlur(low, sigma, 4);
    const reference::Plane x = Read(source)[0], lo = Read(low)[0], hi = Read(high)[0];
    const reference::Plane levels = reference::AutoLevels(x, lo, hi);
    if (!halo) return levels;
    KeImage highBlur, lowBlur;
    highBlur.FastGaussBlur(high, static_cast<float>(radius), 4);
    lowBlur.FastGaussBlur(low, static_cast<float>(radius), 4);
    return reference::HaloOverlay(levels, lo, hi, Read(lowBlur)[0], Read(highBlur)[0]);
}

class ReducedSizeCore : public ::testing::TestWithParam<CoreCase> {};

TEST_P(ReducedSizeCore, MatchesItsFormulasOverTheImageOperations) {
    const CoreCase& cc = GetParam();
    KeImage image;
    Load(Synthetic(cc.width, cc.height, 1, 23), image);
    KeImage result;
    result.LocalContrast(image, cc.radius, cc.halo);
    const reference::Plane expected = ComposedCore(image, cc.radius, cc.halo);
    EXPECT_LT(MaxDifference(Read(result), {expected}), kComposedTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Photographs, ReducedSizeCore,
    ::testing::Values(CoreCase{640, 521, 5, false}, CoreCase{640, 521, 5, true},
                      CoreCase{640, 521, 6, false}, CoreCase{640, 521, 6, true},
                      CoreCase{640, 521, 10, false}, CoreCase{640, 521, 10, true}));

// L' = H' = X gives X; both high passes are 0.5 and overlays with 0.5 give back the other side.
// A checkerboard has range 1 in every window, so L' = 0 and H' = 1 give X as well.
TEST(LocalContrast, ConstantsAndFullRangeComeBackUnchanged) {
    for (bool halo : {false, true}) {
        reference::Image flat(1, reference::Plane(19, 13));
        reference::Image board = flat;
        for (int32_t y = 0; y < 13; ++y)
            for (int32_t x = 0; x < 19; ++x) {
                flat[0].at(x, y) = 0.3;
                board[0].at(x, y) = (x + y) % 2;
            }
        for (const reference::Image& source : {flat, board}) {
            KeImage image;
            Load(source, image);
            KeImage result;
            result.LocalContrast(image, 2, halo);
            EXPECT_LT(MaxDifference(Read(result), source), 1e-5) << "halo " << halo;
        }
    }
}

// Every plane of the source goes through the morphology and the blurs; plane 0 of the target
// carries the result.
TEST(LocalContrast, PlaneZeroOfAMultiPlaneSourceCarriesTheResult) {
    for (bool halo : {false, true}) {
        KeImage image;
        Load(Synthetic(21, 15, 3, 9), image);
        KeImage target;
        target.LocalContrast(image, 2, halo);
        EXPECT_EQ(target.PlaneCount(), 3);
        const reference::Plane expected = reference::LocalContrast(Read(image)[0], 2, halo);
        EXPECT_LT(MaxDifference({Read(target)[0]}, {expected}), kTolerance) << "halo " << halo;
    }
}

// Radius 0 fails in the blur of sigma 0, a negative radius in the morphology set-up, and a
// radius whose (2r + 1)^2 mask does not fit 32 bits before anything is built. Nothing leaks.
TEST(LocalContrast, RadiiWithoutAValidMaskOrBlurThrowIppStatus) {
    KeImage image;
    Load(Synthetic(9, 8, 1, 1), image);
    const int64_t live = kit::LiveAllocations();
    for (int32_t radius : {0, -1, -7, 23170, std::numeric_limits<int32_t>::max(),
                           std::numeric_limits<int32_t>::min()}) {
        for (bool halo : {false, true}) {
            KeImage result;
            EXPECT_THROW(result.LocalContrast(image, radius, halo), IppStatus) << radius;
        }
    }
    EXPECT_EQ(kit::LiveAllocations(), live);
}

// Whichever allocation fails, the call ends with an exception and releases every block.
TEST(LocalContrast, AllocationFailureAnywhereLeaksNothing) {
    KeImage image;
    Load(Synthetic(40, 30, 1, 3), image);
    for (int64_t failing = 1;; ++failing) {
        const int64_t live = kit::LiveAllocations();
        kit::FailAllocation(failing);
        bool threw = false;
        try {
            KeImage result;
            result.LocalContrast(image, 3, true);
        } catch (...) {  // NO_MEMORY_ERROR, or IppStatus from a work buffer the kit refused
            threw = true;
        }
        kit::FailAllocation(0);
        EXPECT_EQ(kit::LiveAllocations(), live) << "failing allocation " << failing;
        if (!threw) break;
    }
}

TEST(HighPass, IsSourceMinusBlurPlusHalfAndRefusesItsOwnSource) {
    KeImage image;
    Load(Synthetic(33, 17, 1, 4), image);
    const reference::Image source = Read(image);
    KeImage pass;
    pass.HighPass(image, 2.0f, 4);
    reference::Plane expected = reference::Gauss(source[0], 2.0f, 4);
    for (size_t i = 0; i < expected.v.size(); ++i)
        expected.v[i] = source[0].v[i] - expected.v[i] + 0.5;
    EXPECT_LT(MaxDifference(Read(pass), {expected}), kTolerance);

    EXPECT_THROW(image.HighPass(image, 2.0f, 4), IppStatus);
    KeImage channel = image.Channel(0);
    EXPECT_THROW(channel.HighPass(image, 2.0f, 4), IppStatus);
    EXPECT_EQ(MaxDifference(Read(image), source), 0.0);
}

TEST(Overlay, BaseOfHalfYieldsTheBlendAndTheTargetMayBeTheBlend) {
    const reference::Image blend = Synthetic(13, 6, 1, 8);
    reference::Image half(1, reference::Plane(13, 6));
    for (double& v : half[0].v)
        v = 0.5;
    KeImage blendImage, baseImage;
    Load(blend, blendImage);
    Load(half, baseImage);
    KeImage result;
    result.Overlay(baseImage, blendImage);
    EXPECT_LT(MaxDifference(Read(result), blend), 1e-6);

    const reference::Image base = Synthetic(13, 6, 1, 2);
    KeImage separate;
    Load(base, baseImage);
    separate.Overlay(baseImage, blendImage);
    blendImage.Overlay(baseImage, blendImage);
    EXPECT_TRUE(SameBits(blendImage, separate));
}

}  // namespace
