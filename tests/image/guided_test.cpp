/*
 * Compares the float guided filter with a direct double-precision computation of the same formula,
 * and checks the arguments it refuses. Guided builds the reference in two rounds of Box: the first
 * gives the local mean and variance, the second smooths the coefficients derived from them. Box
 * visits the full window for each pixel, so its cost grows with the square of the radius.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "image/KeImage.h"
#include "tests/image/filter_images.h"

namespace {

// The box mean with replicated edges of a double field of w x h.
std::vector<double> Box(const std::vector<double>& f, int32_t w, int32_t h, int32_t r) {
    std::vector<double> out(f.size());
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            double sum = 0;
            // Clamping repeats the edge pixels, so at x = 0 and r = 2 column 0 is counted three
            // times. The window thus keeps its (2r + 1) squared terms at the edges, and one
            // divisor serves throughout.
            for (int32_t v = -r; v <= r; ++v)
                for (int32_t u = -r; u <= r; ++u)
                    sum += f[std::clamp(y + v, 0, h - 1) * w + std::clamp(x + u, 0, w - 1)];
            out[y * w + x] = sum / ((2 * r + 1) * (2 * r + 1));
        }
    }
    return out;
}

// The self-guided filter in double: q = box(a) I + box(b), a = var / (var + eps),
// b = (1 - a) mean.
std::vector<double> Guided(const KeImage& src, int32_t c, int32_t r, double eps) {
    const int32_t w = src.Width();
    const int32_t h = src.Height();
    std::vector<double> I(w * h), II(w * h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            I[y * w + x] = src.Pixel(c, x, y);
            II[y * w + x] = I[y * w + x] * I[y * w + x];
        }
    const std::vector<double> mean = Box(I, w, h, r);
    const std::vector<double> corr = Box(II, w, h, r);
    std::vector<double> a(w * h), b(w * h);
    // A flat window has var 0, so a is 0 and b is the mean; with var equal to eps, a is 0.5 and b
    // is half the mean.
    for (size_t i = 0; i < a.size(); ++i) {
        const double var = corr[i] - mean[i] * mean[i];
        a[i] = var / (var + eps);
        b[i] = (1 - a[i]) * mean[i];
    }
    const std::vector<double> meanA = Box(a, w, h, r);
    const std::vector<double> meanB = Box(b, w, h, r);
    std::vector<double> q(w * h);
    for (size_t i = 0; i < q.size(); ++i)
        q[i] = meanA[i] * I[i] + meanB[i];
    return q;
}

TEST(GuidedFilter, MatchesTheFormulaInDoubleAlsoInPlace) {
    KeImage src(21, 14, 2);
    FillRandom(src, 7);
    KeImage out;
    out.GuidedFilter(src, 2, 0.01f);
    for (int32_t c = 0; c < 2; ++c) {
        const std::vector<double> expected = Guided(src, c, 2, 0.01);
        for (int32_t y = 0; y < src.Height(); ++y)
            for (int32_t x = 0; x < src.Width(); ++x)
                ASSERT_NEAR(out.Pixel(c, x, y), expected[y * src.Width() + x], 2e-4)
                    << c << ":" << x << "," << y;
    }
    src.GuidedFilter(src, 2, 0.01f);
    EXPECT_TRUE(SameSamples(src, out));
}

// Epsilon is what keeps a / (var + eps) defined on flat areas.
TEST(GuidedFilter, RefusesEpsilonNotAboveZero) {
    KeImage src(6, 5, 1);
    // NaN fails ordered comparisons, so a check written as eps <= 0 would let it through.
    for (float eps : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        KeImage out;
        EXPECT_THROW(out.GuidedFilter(src, 1, eps), IppStatus) << eps;
        // The refusal has to come before the empty target is given planes.
        EXPECT_EQ(out.PlaneCount(), 0);
    }
    KeImage out;
    EXPECT_THROW(out.GuidedFilter(src, -1, 0.1f), IppStatus);
}

}  // namespace
