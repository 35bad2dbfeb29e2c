// Test helper for the colour operations: operands that do not fit are refused untouched.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "image/KeImage.h"
#include "kit/alloc.h"
#include "kit/status.h"
#include "tests/image/image_samples.h"

struct ColourOperandCase {
    std::string name;
    int32_t sourcePlanes;
    int32_t targetPlanes;  // 0: an empty target; -1: the source itself
    KeSize targetSize;
};

// Runs run(target, source) on a 9 x 5 source and the case's target, and expects kit::kSizeError
// with nothing allocated and every sample of both as it was.
template <class Run>
void ExpectRefusedUntouched(const ColourOperandCase& c, Run run) {
    const auto sourceSample = [](int32_t p, int32_t x, int32_t y) { return 0.1f * (p + x + y); };
    KeImage source(9, 5, c.sourcePlanes);
    FillImage(source, sourceSample);
    KeImage separate;
    if (c.targetPlanes > 0) separate.Allocate(c.targetSize, c.targetPlanes);
    FillImage(separate, [](int32_t, int32_t, int32_t) { return -7.0f; });
    KeImage& target = c.targetPlanes < 0 ? source : separate;
    const int64_t made = kit::AllocationsMade();
    try {
        run(target, source);
        ADD_FAILURE() << "accepted";
    } catch (IppStatus status) {
        EXPECT_EQ(status, kit::kSizeError);
    }
    EXPECT_EQ(kit::AllocationsMade(), made);
    EXPECT_EQ(separate.PlaneCount(), std::max(c.targetPlanes, 0));
    ForEachSample(separate, [](int32_t, int32_t, int32_t, float v) { EXPECT_EQ(v, -7.0f); });
    EXPECT_EQ(source.PlaneCount(), c.sourcePlanes);
    ForEachSample(source, [&](int32_t p, int32_t x, int32_t y, float v) {
        EXPECT_EQ(v, sourceSample(p, x, y));
    });
}
