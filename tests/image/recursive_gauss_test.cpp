#include "image/recursive_gauss.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "image/KeImage.h"
#include "kit/dispatch.h"
#include "kit/status.h"
#include "tests/image/filter_images.h"

namespace {

// The recursion's taps from Young and van Vliet's formulas, coded again here: a reference that
// shares nothing with the coefficients under test.
struct Taps {
    double a1, a2, a3, B;
};

Taps YoungVanVliet(double sigma) {
    const double q = sigma <= 2.5 ? 3.97156 - 4.14554 * std::sqrt(1 - 0.26891 * sigma)
                                  : 0.98711 * sigma - 0.9633;
    const double b0 = 1.57825 + 2.44413 * q + 1.4281 * q * q + 0.422205 * q * q * q;
    const double b1 = 2.44413 * q + 2.85619 * q * q + 1.26661 * q * q * q;
    const double b2 = -(1.4281 * q * q + 1.26661 * q * q * q);
    const double b3 = 0.422205 * q * q * q;
    return Taps{b1 / b0, b2 / b0, b3 / b0, 1 - (b1 + b2 + b3) / b0};
}

// The same recursion in double over one line padded far beyond both ends with its edge values:
// the forward pass starts long before the line, and the backward pass long after it, so the end
// conditions of the filter must reproduce what the padding gives.
std::vector<double> PaddedLine(const std::vector<double>& x, const Taps& c) {
    const int32_t pad = 2000;
    const int32_t n = static_cast<int32_t>(x.size());
    std::vector<double> w(n + 2 * pad);
    for (int32_t i = 0; i < n + 2 * pad; ++i)
        w[i] = x[std::clamp(i - pad, 0, n - 1)];
    for (int32_t i = 3; i < n + 2 * pad; ++i)
        w[i] = w[i] + c.a1 * w[i - 1] + c.a2 * w[i - 2] + c.a3 * w[i - 3];
    for (int32_t i = n + 2 * pad - 4; i >= 0; --i)
        w[i] = c.B * c.B * w[i] + c.a1 * w[i + 1] + c.a2 * w[i + 2] + c.a3 * w[i + 3];
    return std::vector<double>(w.begin() + pad, w.begin() + pad + n);
}

// Rows, then columns, of plane c of src.
std::vector<double> PaddedReference(const KeImage& src, int32_t c, double sigma) {
    const Taps k = YoungVanVliet(sigma);
    const int32_t w = src.Width();
    const int32_t h = src.Height();
    std::vector<double> out(static_cast<size_t>(w) * h);
    for (int32_t y = 0; y < h; ++y) {
        std::vector<double> line(w);
        for (int32_t x = 0; x < w; ++x)
            line[x] = src.Pixel(c, x, y);
        line = PaddedLine(line, k);
        for (int32_t x = 0; x < w; ++x)
            out[y * w + x] = line[x];
    }
    for (int32_t x = 0; x < w; ++x) {
        std::vector<double> line(h);
        for (int32_t y = 0; y < h; ++y)
            line[y] = out[y * w + x];
        line = PaddedLine(line, k);
        for (int32_t y = 0; y < h; ++y)
            out[y * w + x] = line[y];
    }
    return out;
}

struct GaussCase {
    const char* name;
    int32_t width, height;
    double sigma;
};

// Sides of 1 and 2 pixels have fewer samples than the end conditions look at.
const GaussCase kGaussCases[] = {
    {"Small", 23, 17, 0.7},
    {"KneeOfTheTwoForms", 40, 31, 2.5},
    {"Wide", 64, 9, 6.0},
    {"OneColumn", 1, 12, 1.5},
    {"TwoRows", 15, 2, 1.0},
    {"OnePixel", 1, 1, 3.0},
    {"JustSmoothing", 12, 10, 0.31},
    {"Broad", 150, 6, 20.0},
};

class RecursiveGaussCases : public ::testing::TestWithParam<GaussCase> {};

TEST_P(RecursiveGaussCases, MatchesALongPaddedDirectRecursion) {
    const GaussCase& g = GetParam();
    KeImage src(g.width, g.height, 2);
    FillRandom(src, 11);
    KeImage out;
    out.RecursiveGauss(src, g.sigma);
    for (int32_t c = 0; c < 2; ++c) {
        const std::vector<double> expected = PaddedReference(src, c, g.sigma);
        for (int32_t y = 0; y < g.height; ++y)
            for (int32_t x = 0; x < g.width; ++x)
                ASSERT_NEAR(out.Pixel(c, x, y), expected[y * g.width + x], 2e-5)
                    << c << ":" << x << "," << y;
    }
}

// The end conditions are exact for constant lines: no edge darkens or brightens.
TEST_P(RecursiveGaussCases, KeepsAConstantImageConstant) {
    const GaussCase& g = GetParam();
    KeImage image(g.width, g.height, 1);
    FillImage(image, [](int32_t, int32_t, int32_t) { return 0.625f; });
    image.RecursiveGauss(image, g.sigma);
    ForEachSample(image, [](int32_t, int32_t x, int32_t y, float v) {
        ASSERT_NEAR(v, 0.625f, 2e-6) << x << "," << y;
    });
}

INSTANTIATE_TEST_SUITE_P(Cases, RecursiveGaussCases, ::testing::ValuesIn(kGaussCases),
                         [](const auto& info) { return std::string(info.param.name); });

// sigma 2.5 takes the square-root form of q, anything above it the linear form.
TEST(RecursiveGauss, CoefficientsJumpAboveTwoAndAHalf) {
    EXPECT_NEAR(ComputeRecursiveGaussCoefficients(2.5).q, 1.5980, 1e-3);
    EXPECT_NEAR(ComputeRecursiveGaussCoefficients(2.5 + 1e-9).q, 1.5045, 1e-3);
    const RecursiveGaussCoefficients c = ComputeRecursiveGaussCoefficients(1.0);
    EXPECT_NEAR(c.B, 1 - c.a1 - c.a2 - c.a3, 1e-15);
    EXPECT_EQ(c.forward[0], 1.0);
    EXPECT_EQ(c.forward[5], -c.a1);
    EXPECT_EQ(c.backward[0], c.B * c.B);
}

// Below about 0.3056 q is not positive and the recursion would sharpen: the image passes as it
// is. Just above, it smooths.
TEST(RecursiveGauss, SigmaWithoutPositiveQPassesTheImageUnchanged) {
    KeImage src(9, 7, 2);
    FillImage(src, [](int32_t, int32_t x, int32_t y) { return x == 4 && y == 3 ? 1.0f : 0.0f; });
    for (double sigma : {0.3, 0.0, -2.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_FALSE(ComputeRecursiveGaussCoefficients(sigma).Smooths()) << sigma;
        KeImage out;
        out.RecursiveGauss(src, sigma);
        EXPECT_TRUE(SameSamples(out, src)) << sigma;
    }
    KeImage smoothed;
    smoothed.RecursiveGauss(src, 0.32);
    EXPECT_LT(smoothed.Pixel(0, 4, 3), 1.0f);
    EXPECT_GT(smoothed.Pixel(0, 4, 3), 0.5f);
    EXPECT_GT(smoothed.Pixel(0, 3, 3), 0.0f);
}

// Beyond sigma 1e5 the step that forms B cancels too many of double's digits (results go wrong
// from about 3e10 and turn NaN by 1e15): such sigmas are refused before anything is allocated.
// Up to the bound a constant keeps its value within 1e-5.
TEST(RecursiveGauss, RefusesSigmasBeyondWhatItsCoefficientsCarry) {
    KeImage src(9, 5, 1);
    FillImage(src, [](int32_t, int32_t, int32_t) { return 1.0f; });
    for (double sigma : {1.0000001e5, 3e10, 1e12, 1e15, std::numeric_limits<double>::infinity()}) {
        KeImage out;
        try {
            out.RecursiveGauss(src, sigma);
            ADD_FAILURE() << sigma;
        } catch (IppStatus status) {
            EXPECT_EQ(status, kit::kBadArgument) << sigma;
        }
        EXPECT_EQ(out.PlaneCount(), 0) << sigma;
    }
    KeImage out;
    out.RecursiveGauss(src, 1e5);
    ForEachSample(out, [](int32_t, int32_t x, int32_t y, float v) {
        ASSERT_NEAR(v, 1.0f, 1e-5) << x << "," << y;
    });
}

// In place, into a fresh image, on either kit path: the same bits.
TEST(RecursiveGauss, InPlaceEqualsOutOfPlaceOnBothPaths) {
    KeImage src(70, 45, 3);
    FillRandom(src, 5);
    KeImage reference;
    reference.RecursiveGauss(src, 3.5);
    for (kit::CodePath path : {kit::CodePath::Baseline, kit::CodePath::Avx2}) {
        if (kit::SelectPath(path) != kit::kOk) continue;
        KeImage fresh;
        fresh.RecursiveGauss(src, 3.5);
        EXPECT_TRUE(SameSamples(fresh, reference));
        KeImage inPlace(src.Size(), 3);
        inPlace.CopyFrom(src);
        inPlace.RecursiveGauss(inPlace, 3.5);
        EXPECT_TRUE(SameSamples(inPlace, reference));
    }
    kit::Init();
}

}  // namespace
