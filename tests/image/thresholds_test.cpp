/*
 * Runs clamping, threshold and limit operations through a table: each case pairs an operation with
 * input and expected samples, and ExpectSampleMap applies it to a small two-plane image. Forms
 * that read a source are wrapped by IntoEmpty, so they must also allocate their target.
 */
#include <gtest/gtest.h>

#include "image/KeImage.h"
#include "tests/image/sample_maps.h"

namespace {

class Thresholds : public ::testing::TestWithParam<SampleCase> {};

TEST_P(Thresholds, MapEverySampleOfEveryPlane) {
    ExpectSampleMap(GetParam());
}

// Samples equal to a limit are kept: Threshold leaves 0.2 and 0.8 alone but turns 0.1 into -1 and
// 0.9 into 9.
INSTANTIATE_TEST_SUITE_P(
    Operations, Thresholds,
    ::testing::Values(
        SampleCase{"Clamp",
                   [](KeImage& i) { i.Clamp(1.0f); },
                   {{-0.25f, 0.0f}, {0.5f, 0.5f}, {1.75f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}}},
        SampleCase{"Threshold",
                   [](KeImage& i) { i.Threshold(0.2f, -1.0f, 0.8f, 9.0f); },
                   {{0.1f, -1.0f}, {0.2f, 0.2f}, {0.5f, 0.5f}, {0.8f, 0.8f}, {0.9f, 9.0f}}},
        SampleCase{"ThresholdOf",
                   IntoEmpty([](KeImage& t, const KeImage& s) {
                       t.ThresholdOf(s, 0.2f, -1.0f, 0.8f, 9.0f);
                   }),
                   {{0.1f, -1.0f}, {0.5f, 0.5f}, {0.9f, 9.0f}}},
        SampleCase{"MinOf",
                   IntoEmpty([](KeImage& t, const KeImage& s) { t.MinOf(s, 0.5f); }),
                   {{0.7f, 0.5f}, {0.2f, 0.2f}}},
        SampleCase{"MaxOf",
                   IntoEmpty([](KeImage& t, const KeImage& s) { t.MaxOf(s, 0.5f); }),
                   {{0.2f, 0.5f}, {0.7f, 0.7f}}}),
    SampleCaseName);

}  // namespace
