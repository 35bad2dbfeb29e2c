#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "image/KeImage.h"
#include "tests/image/image_samples.h"

namespace {

// A one-row image of the given values.
class Row : public KeImage {
  public:
    explicit Row(const std::vector<float>& values)
        : KeImage(static_cast<int32_t>(values.size()), 1, 1) {
        FillImage(*this, [&](int32_t, int32_t x, int32_t) { return values[x]; });
    }
};

std::vector<float> Grid(int32_t n) {
    std::vector<float> values;
    for (int32_t i = 0; i <= n; ++i)
        values.push_back(static_cast<float>(i) / static_cast<float>(n));
    return values;
}

// The curves in double, for a second opinion.
struct Curve {
    double k, lo, d;
    explicit Curve(double k)
        : k(k), lo(1.0 / (std::exp(0.5 * k) + 1.0)), d(1.0 / (std::exp(-0.5 * k) + 1.0) - lo) {}
    double Forward(double x) const { return (1.0 / (1.0 + std::exp(-k * (x - 0.5))) - lo) / d; }
    double Inverse(double y) const {
        return 0.5 + std::log((d * y + lo) / (d * (1.0 - y) + lo)) / k;
    }
};

// The normalised logistic curve in double.
double ReferenceSigmoid(double x, double g, double m) {
    auto s = [&](double v) { return 1.0 / (1.0 + std::exp(-g * (v - m))); };
    const double e = 1e-6;
    return std::clamp((s(x) - s(0.0) + e) / (s(1.0) - s(0.0) + 2.0 * e), 0.0, 1.0);
}

// 0 maps slightly above 0 and 1 slightly below 1; values outside 0..1 end inside it.
TEST(Sigmoid, FollowsTheNormalisedCurveWithinZeroToOne) {
    const std::vector<float> values = {-0.5f, 0.0f, 0.1f, 0.3f, 0.5f, 0.8f, 1.0f, 1.7f};
    for (const auto& [gain, midpoint] :
         {std::pair{10.0f, 0.5f}, std::pair{4.0f, 0.3f}, std::pair{-6.0f, 0.6f}}) {
        KeImage out;
        out.Sigmoid(Row(values), gain, midpoint);
        Row inPlace(values);
        inPlace.Sigmoid(gain, midpoint);
        for (int32_t x = 0; x < static_cast<int32_t>(values.size()); ++x) {
            const float v = out.Pixel(0, x, 0);
            EXPECT_NEAR(v, ReferenceSigmoid(values[x], gain, midpoint), 2e-6) << values[x];
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
            EXPECT_EQ(inPlace.Pixel(0, x, 0), v);
        }
        if (gain > 0.0f) {
            EXPECT_GT(out.Pixel(0, 1, 0), 0.0f);
            EXPECT_LT(out.Pixel(0, 6, 0), 1.0f);
        }
    }
}

TEST(Sigmoid, GainZeroMapsEveryValueToOneHalf) {
    const std::vector<float> values = {-3.0f, 0.0f, 0.4f, 1.0f, 8.0f};
    Row image(values);
    image.Sigmoid(0.0f, 0.5f);
    for (int32_t x = 0; x < 5; ++x)
        EXPECT_NEAR(image.Pixel(0, x, 0), 0.5f, 1e-6f);
}

// On a view, the reciprocal runs over the view's rows only: the parent's pixels beside it and
// below it (a view that reaches the last row from x > 0 would otherwise write past the plane).
TEST(Sigmoid, OnAViewTouchesNothingOutsideIt) {
    KeImage parent(10, 6, 2);
    FillImage(parent, [](int32_t, int32_t, int32_t) { return 7.0f; });
    KeImage view = parent.Roi(3, 3, 5, 3);
    view.Sigmoid(8.0f, 0.5f);
    ForEachSample(parent, [](int32_t c, int32_t x, int32_t y, float v) {
        const bool inside = x >= 3 && x < 8 && y >= 3;
        EXPECT_EQ(v, inside ? 1.0f : 7.0f) << c << ":" << x << "," << y;
    });
}

TEST(SigmoidalContrast, StrengthsUpToOneHalfAndNaNLeaveTheValues) {
    const std::vector<float> values = {-0.5f, 0.0f, 0.3f, 1.0f, 2.0f};
    for (float strength : {0.5f, -0.5f, 0.0f, std::numeric_limits<float>::quiet_NaN()}) {
        const Row src(values);
        KeImage out;
        out.SigmoidalContrast(src, strength);
        Row inPlace(values);
        inPlace.SigmoidalContrast(strength);
        for (int32_t x = 0; x < 5; ++x) {
            EXPECT_EQ(out.Pixel(0, x, 0), values[x]) << strength;
            EXPECT_EQ(inPlace.Pixel(0, x, 0), values[x]) << strength;
        }
    }
}

TEST(SigmoidalContrast, ForwardCurveFollowsTheFormulaAndKeepsTheEnds) {
    for (float strength : {0.6f, 4.0f, 12.0f}) {
        const std::vector<float> values = Grid(20);
        KeImage out;
        out.SigmoidalContrast(Row(values), strength);
        const Curve curve(strength);
        for (int32_t x = 0; x <= 20; ++x)
            EXPECT_NEAR(out.Pixel(0, x, 0), curve.Forward(values[x]), 2e-6) << strength;
        EXPECT_NEAR(out.Pixel(0, 0, 0), 0.0f, 1e-6f);
        EXPECT_NEAR(out.Pixel(0, 10, 0), 0.5f, 1e-6f);
        EXPECT_NEAR(out.Pixel(0, 20, 0), 1.0f, 1e-6f);
    }
}

// 1 - u must not be formed as 1 - (d y + lo): from strength 34 on it rounds to 0 at y = 1 (and
// at 100 already at y = 0.9), which gave infinities. Every value of 0..1 stays finite and on the
// curve, up to strengths where the ends' terms sink below the smallest normal float.
TEST(SigmoidalContrast, InverseStaysFiniteAndOnTheCurveForLargeStrengths) {
    for (float strength : {-0.6f, -5.0f, -33.0f, -34.0f, -50.0f, -100.0f, -170.0f}) {
        const std::vector<float> values = Grid(20);
        KeImage out;
        out.SigmoidalContrast(Row(values), strength);
        const Curve curve(-strength);
        for (int32_t x = 0; x <= 20; ++x) {
            const float v = out.Pixel(0, x, 0);
            ASSERT_TRUE(std::isfinite(v)) << strength << " at " << values[x];
            EXPECT_NEAR(v, curve.Inverse(values[x]), 1e-5) << strength << " at " << values[x];
        }
        EXPECT_NEAR(out.Pixel(0, 0, 0), 0.0f, 1e-5f) << strength;
        EXPECT_NEAR(out.Pixel(0, 20, 0), 1.0f, 1e-5f) << strength;
    }
}

// From strength 176 on exp(k / 2) overflows float and lo is 0, so the ratio u / (1 - u) is 0 at
// y = 0 and infinite at y = 1; the ends stay 0 and 1 for every strength, up to an infinite one.
TEST(SigmoidalContrast, InverseKeepsItsEndsAtEveryStrength) {
    const float kInf = std::numeric_limits<float>::infinity();
    for (float strength : {-0.6f, -170.0f, -176.0f, -177.0f, -200.0f, -1000.0f, -1e6f, -kInf}) {
        KeImage out;
        out.SigmoidalContrast(Row(Grid(4)), strength);
        EXPECT_NEAR(out.Pixel(0, 0, 0), 0.0f, 1e-6f) << strength;
        EXPECT_NEAR(out.Pixel(0, 4, 0), 1.0f, 1e-6f) << strength;
        EXPECT_NEAR(out.Pixel(0, 2, 0), 0.5f, 1e-6f) << strength;
        for (int32_t x = 1; x <= 3; ++x)
            EXPECT_TRUE(std::isfinite(out.Pixel(0, x, 0))) << strength;
    }
}

// Inverse after forward returns x wherever the forward value y is inside 0..1 in float, within
// what y's rounding allows: a few units of its last place, and the rounding of the exponent
// k (x - 0.5), turned into an error of x by the inverse's slope 1 / (k y (1 - y)); subnormal
// values of y carry an absolute step of their own. Where y is 0 or 1 the inverse gives that end.
// Points are spread over 0..1 and, at the scale 1 / k, around 0.5.
TEST(SigmoidalContrast, InverseUndoesTheForwardCurveAtExtremeStrengths) {
    for (float k : {200.0f, 1e6f, std::numeric_limits<float>::infinity()}) {
        std::vector<float> values = Grid(40);
        for (int32_t j = -30; j <= 30; ++j)
            values.push_back(0.5f + static_cast<float>(j) / std::min(k, FLT_MAX));
        KeImage y;
        y.SigmoidalContrast(Row(values), k);
        KeImage image;
        image.SigmoidalContrast(y, -k);
        int32_t inside = 0;
        for (size_t i = 0; i < values.size(); ++i) {
            const double x = values[i];
            const double v = y.Pixel(0, static_cast<int32_t>(i), 0);
            const float back = image.Pixel(0, static_cast<int32_t>(i), 0);
            if (v == 0.0 || v == 1.0) {
                EXPECT_NEAR(back, v, 1e-6) << k << " at " << x;
                continue;
            }
            ++inside;
            const double tolerance =
                std::isinf(k)
                    ? 1e-6
                    : 1e-6 + (8.0 + k * std::fabs(x - 0.5)) * FLT_EPSILON / (k * (1.0 - v)) +
                          4.0 * std::ldexp(1.0, -149) / (k * v);
            EXPECT_NEAR(back, x, tolerance) << k << " at " << x << " via " << v;
        }
        EXPECT_GT(inside, std::isinf(k) ? 0 : 20) << k;
    }
}

// Near the ends the forward curve is flat and its float result holds only a few bits of x, so the
// tolerance grows with the strength.
TEST(SigmoidalContrast, InverseUndoesTheForwardCurve) {
    const struct {
        float k, tolerance;
    } cases[] = {{0.6f, 1e-6f}, {3.0f, 1e-6f}, {10.0f, 3e-6f}, {34.0f, 5e-3f}};
    for (const auto& c : cases) {
        const std::vector<float> values = Grid(40);
        Row image(values);
        image.SigmoidalContrast(c.k);
        image.SigmoidalContrast(-c.k);
        for (int32_t x = 0; x <= 40; ++x)
            EXPECT_NEAR(image.Pixel(0, x, 0), values[x], c.tolerance) << c.k << " at " << values[x];
    }
}

}  // namespace
