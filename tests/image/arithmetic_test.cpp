/*
 * Checks arithmetic on the planes of an image, first with a constant and then with a second image
 * as operand. The constant cases are tables of samples and expected results handed to a shared
 * helper. The two-image cases fill target and source from two coordinate formulas, run the
 * operation, and recompute each target sample from those formulas, so no copy of the target's old
 * contents is needed. Both suites are driven by value tables, and a new operation is a new row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "image/KeImage.h"
#include "tests/image/image_samples.h"
#include "tests/image/sample_maps.h"

namespace {

class ConstantArithmetic : public ::testing::TestWithParam<SampleCase> {};

TEST_P(ConstantArithmetic, MapsEverySampleOfEveryPlane) {
    ExpectSampleMap(GetParam());
}

// Each pair is a sample and what it must become: AddC(0.5) takes 1.0 to 1.5. DivCByZero pairs each
// sample with itself, so a divisor of 0 must leave the samples as they were.
INSTANTIATE_TEST_SUITE_P(
    Operations, ConstantArithmetic,
    ::testing::Values(
        SampleCase{"AddC", [](KeImage& i) { i.AddC(0.5f); }, {{1.0f, 1.5f}, {-0.5f, 0.0f}}},
        SampleCase{"SubC", [](KeImage& i) { i.SubC(0.25f); }, {{1.0f, 0.75f}, {0.0f, -0.25f}}},
        SampleCase{"MulC", [](KeImage& i) { i.MulC(-2.0f); }, {{1.5f, -3.0f}, {0.0f, 0.0f}}},
        SampleCase{"DivC", [](KeImage& i) { i.DivC(4.0f); }, {{1.0f, 0.25f}, {-3.0f, -0.75f}}},
        SampleCase{"DivCByZero", [](KeImage& i) { i.DivC(0.0f); }, {{0.3f, 0.3f}, {-7.0f, -7.0f}}}),
    SampleCaseName);

float Base(int32_t c, int32_t x, int32_t y) {
    return 1.0f + c + 0.5f * x + 0.25f * y;
}

// At least 2 at every coordinate used here, so the division case never meets a zero divisor.
float Other(int32_t c, int32_t x, int32_t y) {
    return 2.0f + 0.5f * c + 0.25f * x + 0.125f * y;
}

struct CombineCase {
    std::string name;
    std::function<void(KeImage&, const KeImage&)> apply;
    std::function<float(float, float)> reference;
    int32_t sourcePlanes;
    int32_t changedPlanes;  // planes of the 3-plane target that change
    bool maskMultiplies;    // the source's plane 0 applies to every plane
};

class CombineWithSource : public ::testing::TestWithParam<CombineCase> {};

// The source is a view with a wider row step than the target, so each side must be addressed
// with its own step.
TEST_P(CombineWithSource, PlaneCountRules) {
    const CombineCase& op = GetParam();
    KeImage target(20, 3, 3);
    KeImage wide(40, 3, op.sourcePlanes);
    KeImage source = wide.Roi(0, 0, 20, 3);
    FillImage(target, Base);
    FillImage(source, Other);
    op.apply(target, source);
    ForEachSample(target, [&](int32_t c, int32_t x, int32_t y, float sample) {
        float expected = Base(c, x, y);
        // Planes from changedPlanes on must still hold Base. AddOnePlane at (0,0) turns plane 0
        // into 1 + 2 = 3 while plane 1 stays 2.
        if (c < op.changedPlanes) {
            // With a mask, plane 2 at (0,0) must be 3 * Other(0) = 3 * 2 = 6; pairing plane with
            // plane would give 3 * 3 = 9.
            expected = op.reference(expected, Other(op.maskMultiplies ? 0 : c, x, y));
        }
        EXPECT_FLOAT_EQ(sample, expected) << op.name << " plane " << c;
    });
}

const auto kAdd = [](KeImage& t, const KeImage& s) { t.Add(s); };
const auto kMul = [](KeImage& t, const KeImage& s) { t.Mul(s); };

// The rows pin a difference between the operations: a one-plane source changes only plane 0 under
// Add but all three under Mul, while a two-plane source leaves plane 2 alone even under Mul.
INSTANTIATE_TEST_SUITE_P(
    Operations, CombineWithSource,
    ::testing::Values(CombineCase{"AddOnePlane", kAdd, std::plus<float>(), 1, 1, false},
                      CombineCase{"AddThreePlanes", kAdd, std::plus<float>(), 3, 3, false},
                      CombineCase{"SubTwoPlanes", [](KeImage& t, const KeImage& s) { t.Sub(s); },
                                  std::minus<float>(), 2, 2, false},
                      CombineCase{"DivThreePlanes", [](KeImage& t, const KeImage& s) { t.Div(s); },
                                  std::divides<float>(), 3, 3, false},
                      CombineCase{"MulByMask", kMul, std::multiplies<float>(), 1, 3, true},
                      CombineCase{"MulTwoPlanes", kMul, std::multiplies<float>(), 2, 2, false},
                      CombineCase{"MulThreePlanes", kMul, std::multiplies<float>(), 3, 3, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
