#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "image/KeImage.h"
#include "image/Kernel1D.h"
#include "tests/image/filter_images.h"

namespace {

// The convolution in double with edges replicated, straight from its definition.
double Direct(const KeImage& src, int32_t c, const std::vector<double>& taps, int32_t x,
              int32_t y) {
    const int32_t r = static_cast<int32_t>(taps.size() / 2);
    double sum = 0;
    for (int32_t v = -r; v <= r; ++v) {
        for (int32_t u = -r; u <= r; ++u) {
            const int32_t sx = std::clamp(x + u, 0, src.Width() - 1);
            const int32_t sy = std::clamp(y + v, 0, src.Height() - 1);
            sum += taps[r + u] * taps[r + v] * src.Pixel(c, sx, sy);
        }
    }
    return sum;
}

// The Gaussian kernel's taps come from the formula here, not from the kernel under test.
TEST(SeparableFilter, MatchesTheDirectGaussianConvolutionWithReplicatedEdges) {
    KeImage src(17, 12, 3);
    FillRandom(src, 4);
    for (const auto& [radius, sigma] :
         {std::pair{0, 2}, std::pair{1, 2}, std::pair{3, 2}, std::pair{8, 2}, std::pair{6, 3}}) {
        const Kernel1D k(1, radius, sigma);
        KeImage out;
        out.SeparableFilter(src, k);
        const std::vector<double> taps = GaussianTaps(radius, sigma);
        ForEachSample(out, [&](int32_t c, int32_t x, int32_t y, float v) {
            ASSERT_NEAR(v, Direct(src, c, taps, x, y), 1e-5)
                << radius << " " << sigma << " " << c << ":" << x << "," << y;
        });
    }
}

TEST(SeparableFilter, KeepsAConstantImageAlsoInPlace) {
    KeImage image(9, 6, 2);
    FillImage(image, [](int32_t, int32_t, int32_t) { return 0.5f; });
    const Kernel1D k(0, 1, 0);
    image.SeparableFilter(image, k);
    ForEachSample(image, [](int32_t, int32_t, int32_t, float v) { ASSERT_EQ(v, 0.5f); });
}

// A pass of inset d reads the source around the rectangle at (d, d); with an asymmetric
// kernel the taps pair with pixels to the right and below in order.
TEST(SeparablePass, WeighsTheWindowAroundTheInsetRectangle) {
    KeImage src(12, 10, 1);
    FillRandom(src, 8);
    float taps[] = {0.5f, 0.25f, 2.0f};
    const Kernel1D k(taps, 1);
    KeImage out;
    out.SeparablePass(src, k, 2);
    ASSERT_EQ(out.Width(), 8);
    ASSERT_EQ(out.Height(), 6);
    ForEachSample(out, [&](int32_t, int32_t x, int32_t y, float v) {
        double sum = 0;
        for (int32_t i = 0; i < 3; ++i)
            for (int32_t j = 0; j < 3; ++j)
                sum += double(taps[i]) * taps[j] * src.Pixel(0, 2 + x + i - 1, 2 + y + j - 1);
        ASSERT_NEAR(v, sum, 1e-5) << x << "," << y;
    });
}

}  // namespace
