// Test helpers for the image filters: random images and bit-for-bit comparison of samples.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "image/KeImage.h"
#include "tests/image/image_samples.h"

// Every sample uniform in [0, 1).
inline void FillRandom(KeImage& image, uint32_t seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> dist(0.0f, 1.0f);
    FillImage(image, [&](int32_t, int32_t, int32_t) { return dist(gen); });
}

// Success when plane c of a and plane c of b hold the same bits over the size of a.
inline ::testing::AssertionResult SamePlane(const KeImage& a, const KeImage& b, int32_t c) {
    for (int32_t y = 0; y < a.Height(); ++y) {
        for (int32_t x = 0; x < a.Width(); ++x) {
            const float u = a.Plane(c)[int64_t{y} * (a.Step(c) / 4) + x];
            const float v = b.Plane(c)[int64_t{y} * (b.Step(c) / 4) + x];
            if (std::memcmp(&u, &v, sizeof u) != 0) {
                return ::testing::AssertionFailure() << "plane " << c << " differs at " << x << ","
                                                     << y << ": " << u << " vs " << v;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// exp(-x^2 / (2 sigma^2)) for x = -radius..radius, normalised to sum 1, in double.
inline std::vector<double> GaussianTaps(int32_t radius, double sigma) {
    std::vector<double> taps;
    double sum = 0;
    for (int32_t x = -radius; x <= radius; ++x) {
        taps.push_back(std::exp(-double(x) * x / (2 * sigma * sigma)));
        sum += taps.back();
    }
    for (double& t : taps)
        t /= sum;
    return taps;
}

inline ::testing::AssertionResult SameSamples(const KeImage& a, const KeImage& b) {
    for (int32_t c = 0; c < a.PlaneCount(); ++c) {
        ::testing::AssertionResult same = SamePlane(a, b, c);
        if (!same) return same;
    }
    return ::testing::AssertionSuccess();
}
