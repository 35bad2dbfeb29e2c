// Test helper for operations that map each sample on its own: a table of inputs and expected
// outputs, run through every plane of a padded image.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "image/KeImage.h"
#include "tests/image/image_samples.h"

struct SampleCase {
    std::string name;
    std::function<void(KeImage&)> apply;
    std::vector<std::pair<float, float>> samples;  // input, expected
};

// Runs the case on a two-plane, two-row image whose rows hold the inputs and compares every
// sample of every plane.
inline void ExpectSampleMap(const SampleCase& op) {
    const int32_t n = static_cast<int32_t>(op.samples.size());
    KeImage image(n, 2, 2);
    FillImage(image, [&](int32_t, int32_t x, int32_t) { return op.samples[x].first; });
    op.apply(image);
    ASSERT_EQ(image.PlaneCount(), 2);
    ForEachSample(image, [&](int32_t c, int32_t x, int32_t y, float sample) {
        const float expected = op.samples[x].second;
        EXPECT_NEAR(sample, expected, 2e-6f * std::max(1.0f, std::fabs(expected)))
            << op.name << ": " << op.samples[x].first << " in plane " << c << " row " << y;
    });
}

// Adapts a form with a source, op(target, source), to write into a new empty target, which it
// must allocate like the source; the result is copied back for the comparison.
template <class Op>
std::function<void(KeImage&)> IntoEmpty(Op op) {
    return [op](KeImage& image) {
        KeImage target;
        op(target, image);
        ASSERT_EQ(target.PlaneCount(), image.PlaneCount());
        ASSERT_EQ(target.Width(), image.Width());
        image.CopyFrom(target);
    };
}

inline std::string SampleCaseName(const ::testing::TestParamInfo<SampleCase>& info) {
    return info.param.name;
}
