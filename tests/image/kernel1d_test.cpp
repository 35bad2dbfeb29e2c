/*
 * Checks the two generated kinds of Kernel1D, tent (0) and Gaussian (1), and the form that wraps a
 * caller's array. Generated taps are compared with listed values or with GaussianTaps, computed in
 * double. The remaining tests cover who owns the taps and which arguments throw an IppStatus.
 */
#include "image/Kernel1D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kit/alloc.h"
#include "kit/status.h"
#include "tests/image/filter_images.h"

namespace {

struct TentCase {
    int32_t radius;
    std::vector<float> taps;
};

// At radius 0 both ends and the centre share index 0, and 0.25 is expected there: the value of an
// end, not the centre's 0.5.
TEST(Kernel1D, TentKindWritesItsThreeTapsInOrder) {
    for (const TentCase& c : {TentCase{0, {0.25f}}, TentCase{1, {0.25f, 0.5f, 0.25f}},
                              TentCase{2, {0.25f, 0.0f, 0.5f, 0.0f, 0.25f}}}) {
        const Kernel1D k(0, c.radius, 0);
        EXPECT_EQ(k.size, 2 * c.radius + 1);
        EXPECT_EQ(k.ownsTaps, 1);
        EXPECT_EQ(std::vector<float>(k.taps, k.taps + k.size), c.taps) << c.radius;
    }
}

// Against exp(-x^2 / (2 sigma^2)) normalised, at several sigmas (at sigma 1 sigma and its square
// agree) and radii of one to several sigmas.
TEST(Kernel1D, GaussianKindFollowsTheNormalisedGaussian) {
    struct GaussCase {
        int32_t radius, sigma;
    };
    for (const GaussCase& c :
         {GaussCase{2, 1}, GaussCase{3, 2}, GaussCase{9, 3}, GaussCase{5, 7}, GaussCase{30, 10}}) {
        const Kernel1D k(1, c.radius, c.sigma);
        EXPECT_EQ(k.sigma, c.sigma);
        ASSERT_EQ(k.size, 2 * c.radius + 1);
        const std::vector<double> expected = GaussianTaps(c.radius, c.sigma);
        float sum = 0.0f;
        for (int32_t i = 0; i < k.size; ++i) {
            // The tolerance is relative to the centre tap, the largest, so it stays meaningful as
            // wider kernels spread the sum over more taps.
            EXPECT_NEAR(k.taps[i], expected[i], 1e-6 * expected[c.radius])
                << c.radius << " " << c.sigma << " tap " << i;
            EXPECT_EQ(k.taps[i], k.taps[k.size - 1 - i]);
            sum += k.taps[i];
        }
        EXPECT_NEAR(sum, 1.0f, 1e-6f);
    }
}

TEST(Kernel1D, ExternalTapsStayTheCallers) {
    float taps[] = {1.0f, 2.0f, 3.0f};
    {
        const Kernel1D k(taps, 1);
        EXPECT_EQ(k.taps, taps);
        EXPECT_EQ(k.sigma, 0);
        EXPECT_EQ(k.ownsTaps, 0);
    }
    EXPECT_EQ(taps[1], 2.0f);  // and are not released (ASan would see the delete)
}

// sigma 0 would make every tap 0 / 0.
TEST(Kernel1D, RefusesWhatGivesNoKernel) {
    EXPECT_THROW(Kernel1D(1, 2, 0), IppStatus);
    EXPECT_THROW(Kernel1D(1, 2, -3), IppStatus);
    EXPECT_THROW(Kernel1D(0, -1, 0), IppStatus);
    float taps[] = {1.0f};
    EXPECT_THROW(Kernel1D(taps, -1), IppStatus);
    EXPECT_THROW(Kernel1D(nullptr, 1), IppStatus);
    // EXPECT_THROW checks only the type, so the status value needs a catch of its own; radius
    // 50000 would mean 100001 taps.
    try {
        Kernel1D(1, 50000, 1);
        ADD_FAILURE();
    } catch (IppStatus status) {
        EXPECT_EQ(status, kit::kSizeError);
    }
    const Kernel1D tent(0, 3, 0);  // the tent kind ignores sigma
    EXPECT_EQ(tent.taps[3], 0.5f);
}

}  // namespace
