#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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
    for (float strength : {-200.0f, -1e6f, -std::numeric_limits<float>::infinity()}) {
        KeImage out;
        out.SigmoidalContrast(Row(Grid(4)), strength);
        for (int32_t x = 0; x <= 4; ++x)
            EXPECT_TRUE(std::isfinite(out.Pixel(0, x, 0))) << strength;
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
