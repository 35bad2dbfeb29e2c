#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "image/KeImage.h"
#include "kit/status.h"
#include "tests/engine/framed_image.h"
#include "tests/engine/test_images.h"

namespace {

using namespace testing_images;

// Float rounding of the core against the plain computation below.
constexpr double kTolerance = 2e-5;

// ov(b, t) with base b and blend t: both forms agree at b = 0.5.
double Overlay(double base, double blend) {
    if (base < 0.5) return 2 * base * blend;
    if (base > 0.5) return 1 - 2 * (1 - base) * (1 - blend);
    return blend;
}

// The padded core computed a second way: the extremes by brute force over the replicated
// frame, on the target's area and 4 pixels around it, smoothed there by the recursive Gaussian;
// the formula and the overlays per pixel in double precision.
struct PlainPaddedCore {
    PlainPaddedCore(const KeImage& input, int32_t r) : r(r) {
        const int32_t w = input.Width() + 8, h = input.Height() + 8;
        maximum.Allocate(w, h, 1);
        minimum.Allocate(w, h, 1);
        for (int32_t v = 0; v < h; ++v)
            for (int32_t u = 0; u < w; ++u) {
                float hi = -std::numeric_limits<float>::infinity(), lo = -hi;
                for (int32_t dy = -r; dy <= r; ++dy)
                    for (int32_t dx = -r; dx <= r; ++dx) {
                        const float s = input.Pixel(0, std::clamp(u - 4 + dx, 0, w - 9),
                                                    std::clamp(v - 4 + dy, 0, h - 9));
                        hi = std::max(hi, s);
                        lo = std::min(lo, s);
                    }
                maximum.Pixel(0, u, v) = hi;
                minimum.Pixel(0, u, v) = lo;
            }
        const double sigma = 0.7f * static_cast<float>(r);
        maximum.RecursiveGauss(maximum, sigma);
        minimum.RecursiveGauss(minimum, sigma);
    }

    // Q(Z) = (Z - G(Z) + 1) / 2 over the extreme's area without a 2-pixel frame, at the
    // target's pixel (x, y).
    static double HalfHighPass(const KeImage& extreme, const KeImage& blurred, int32_t x,
                               int32_t y) {
        return (extreme.Pixel(0, x + 4, y + 4) - blurred.Pixel(0, x + 2, y + 2) + 1) / 2;
    }

    double At(const KeImage& input, int32_t x, int32_t y, bool halo) const {
        const double X = input.Pixel(0, x, y);
        const double H = maximum.Pixel(0, x + 4, y + 4), L = minimum.Pixel(0, x + 4, y + 4);
        const double a = (X - L) + X * (1 - (H - L));
        if (!halo) return a;
        return Overlay(Overlay(a, HalfHighPass(maximum, BlurOf(maximum), x, y)),
                       HalfHighPass(minimum, BlurOf(minimum), x, y));
    }

    const KeImage& BlurOf(const KeImage& extreme) const {
        KeImage& blur = &extreme == &maximum ? maximumBlur : minimumBlur;
        if (blur.PlaneCount() == 0) {
            const KeImage area = extreme.Inset(2);
            blur.GaussBlur(area, static_cast<float>(r), 4, 1);
        }
        return blur;
    }

    int32_t r;
    KeImage maximum, minimum;
    mutable KeImage maximumBlur, minimumBlur;
};

struct PaddedCase {
    int32_t width, height, radius;
    bool halo;
};

// A synthetic plane of the case's size, and a copy of it with the core's frame of radius + 4.
class PaddedCore : public ::testing::TestWithParam<PaddedCase> {
  protected:
    PaddedCore() {
        const PaddedCase& c = GetParam();
        Load(Synthetic(c.width, c.height, 1, 23), input);
        framed_image::Frame(input, c.radius + 4, framed);
    }

    KeImage input, framed;
};

// The window of the extremes is read from the frame (replicated edge pixels, as the other core
// replicates its border), and the smoothing sees 4 pixels beyond the target.
TEST_P(PaddedCore, MatchesThePlainComputation) {
    const PaddedCase& c = GetParam();
    KeImage result;
    result.LocalContrastPadded(framed, c.radius, c.halo);
    ASSERT_EQ(result.Width(), c.width);
    ASSERT_EQ(result.Height(), c.height);

    const PlainPaddedCore plain(input, c.radius);
    double worst = 0;
    for (int32_t y = 0; y < c.height; ++y)
        for (int32_t x = 0; x < c.width; ++x)
            worst =
                std::max(worst, std::fabs(result.Pixel(0, x, y) - plain.At(input, x, y, c.halo)));
    EXPECT_LT(worst, kTolerance);
}

// The target may be the inner area of the source itself.
TEST_P(PaddedCore, InTheSourcesInnerAreaGivesTheSameResult) {
    const PaddedCase& c = GetParam();
    KeImage separate;
    separate.LocalContrastPadded(framed, c.radius, c.halo);
    KeImage inner = framed.Inset(c.radius + 4);
    inner.LocalContrastPadded(framed, c.radius, c.halo);
    EXPECT_TRUE(SameBits(inner, separate));
}

INSTANTIATE_TEST_SUITE_P(Sizes, PaddedCore,
                         ::testing::Values(PaddedCase{31, 22, 1, false},
                                           PaddedCase{31, 22, 1, true},
                                           PaddedCase{17, 26, 3, false},
                                           PaddedCase{17, 26, 3, true}, PaddedCase{5, 4, 6, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height) + "_radius" +
                                    std::to_string(info.param.radius) +
                                    (info.param.halo ? "_halo" : "");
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

// With a window wider than the image, both cores find the image's own extremes at every pixel,
// through the frame here and the replicated border there; flat extremes make both smoothings
// neutral, so without halo the two give the same auto-levels result.
TEST(PaddedCore, AgreesWithTheOtherCoreWhereTheSmoothingIsNeutral) {
    KeImage input;
    Load(Synthetic(9, 7, 1, 37), input);
    KeImage framed;
    framed_image::Frame(input, 16, framed);
    KeImage padded, plain;
    padded.LocalContrastPadded(framed, 12, false);
    plain.LocalContrast(input, 12, false);
    EXPECT_LT(MaxDifference(Read(padded), Read(plain)), 1e-5);
}

// Radius 0 would smooth with sigma 0: refused like the other core's radius 0, with the kit's
// bad-argument status; a negative or oversized radius has no mask.
TEST(PaddedCore, RadiiWithoutAMaskOrASmoothingAreRefused) {
    KeImage framed(20, 20, 1);
    for (const auto& [radius, status] :
         {std::pair{0, kit::kBadArgument}, std::pair{-1, kit::kMaskSizeError},
          std::pair{std::numeric_limits<int32_t>::max(), kit::kMaskSizeError}}) {
        KeImage result;
        try {
            result.LocalContrastPadded(framed, radius, false);
            ADD_FAILURE() << "radius " << radius << " accepted";
        } catch (IppStatus thrown) {
            EXPECT_EQ(thrown, status) << "radius " << radius;
        }
        EXPECT_EQ(result.PlaneCount(), 0) << "radius " << radius;
    }
}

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
