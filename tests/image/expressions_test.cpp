/*
 * Arithmetic on images yields a KeImageOp record, and the tests here check what happens when an
 * image is constructed from that record or assigned it. Operands are filled from formulas of plane
 * and position, so the expected sample can be recomputed even after an operand has been
 * overwritten by the result. Parameterised suites cover image with image and image with constant;
 * two single tests cover the shape given to an empty target and a zero divisor.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "image/KeImage.h"
#include "tests/image/image_samples.h"

namespace {

constexpr int32_t kWidth = 17;  // padded rows: the step is not width x 4
constexpr int32_t kHeight = 3;

// Runs from -0.5 at the origin through zero at plane 0, x = 4, y = 0, so both signs reach the
// operators. The coefficients are multiples of 1/8, which float holds exactly, so the operand
// brings no rounding of its own.
float LeftSample(int32_t c, int32_t x, int32_t y) {
    return 0.25f * c - 0.5f + 0.125f * x + 0.75f * y;
}

float RightSample(int32_t c, int32_t x, int32_t y) {
    return 0.5f + 0.0625f * (c + x) + 0.375f * y;  // never zero: a safe divisor
}

struct BinaryCase {
    std::string name;
    std::function<KeImageOp(const KeImage&, const KeImage&)> build;
    std::function<float(float, float)> reference;
};

// Where the record is evaluated: a new image, an empty one, or one of its own operands.
enum class Target { Constructed, Empty, Left, Right };

class ImageRecords : public ::testing::TestWithParam<std::tuple<BinaryCase, Target>> {};

TEST_P(ImageRecords, EvaluateLeftOpRightIntoAnyTarget) {
    const BinaryCase& op = std::get<0>(GetParam());
    KeImage a(kWidth, kHeight, 2);
    KeImage b(kWidth, kHeight, 2);
    FillImage(a, LeftSample);
    FillImage(b, RightSample);
    KeImage assigned;
    // Holds the image built straight from the record; the optional lets that happen inside the
    // switch while the image outlives it.
    std::optional<KeImage> constructed;
    const KeImage* result = &assigned;
    switch (std::get<1>(GetParam())) {
        case Target::Constructed:
            result = &constructed.emplace(op.build(a, b));
            break;
        case Target::Empty:
            assigned = op.build(a, b);
            break;
        case Target::Left:
            // The operand is also the target here: a sample written before both its inputs were
            // read would spoil the result.
            a = op.build(a, b);
            result = &a;
            break;
        case Target::Right:
            b = op.build(a, b);
            result = &b;
            break;
    }
    ASSERT_EQ(result->PlaneCount(), 2);
    ForEachSample(*result, [&](int32_t c, int32_t x, int32_t y, float sample) {
        // The reference takes its inputs from the formulas, since a or b may hold the result by
        // now.
        EXPECT_FLOAT_EQ(sample, op.reference(LeftSample(c, x, y), RightSample(c, x, y)))
            << op.name << " plane " << c << " at " << x << "," << y;
    });
}

const BinaryCase kBinaryCases[] = {
    {"plus", [](const KeImage& a, const KeImage& b) { return a + b; },
     [](float a, float b) { return a + b; }},
    {"minus", [](const KeImage& a, const KeImage& b) { return a - b; },
     [](float a, float b) { return a - b; }},
    {"times", [](const KeImage& a, const KeImage& b) { return a * b; },
     [](float a, float b) { return a * b; }},
    {"over", [](const KeImage& a, const KeImage& b) { return a / b; },
     [](float a, float b) { return a / b; }},
};

std::string RecordCaseName(const ::testing::TestParamInfo<ImageRecords::ParamType>& info) {
    // Indexed by the enumerator's value, so the order must follow Target. The name for plus into
    // an empty image becomes plus_intoEmpty.
    static const char* const targets[] = {"Constructed", "Empty", "Left", "Right"};
    return std::get<0>(info.param).name + "_into" +
           targets[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Operators, ImageRecords,
                         ::testing::Combine(::testing::ValuesIn(kBinaryCases),
                                            ::testing::Values(Target::Constructed, Target::Empty,
                                                              Target::Left, Target::Right)),
                         RecordCaseName);

struct ConstantCase {
    std::string name;
    std::function<KeImageOp(const KeImage&)> build;
    std::function<float(float)> reference;
};

class ConstantRecords : public ::testing::TestWithParam<ConstantCase> {};

TEST_P(ConstantRecords, EvaluateIntoANewImageAndInPlace) {
    const ConstantCase& op = GetParam();
    KeImage a(kWidth, kHeight, 3);
    FillImage(a, LeftSample);
    // Evaluated before the in-place assignment, which replaces the samples of a.
    KeImage fresh(op.build(a));
    a = op.build(a);
    ASSERT_EQ(fresh.PlaneCount(), 3);
    ForEachSample(a, [&](int32_t c, int32_t x, int32_t y, float sample) {
        const float expected = op.reference(LeftSample(c, x, y));
        EXPECT_FLOAT_EQ(sample, expected) << op.name << " in place";
        EXPECT_FLOAT_EQ(fresh.Pixel(c, x, y), expected) << op.name;
    });
}

// The reference for over multiplies by the rounded reciprocal of 3, which can differ from a true
// division in the last bit; EXPECT_FLOAT_EQ accepts up to 4 units in the last place.
const ConstantCase kConstantCases[] = {
    {"plus", [](const KeImage& a) { return a + 0.75f; }, [](float a) { return a + 0.75f; }},
    {"minus", [](const KeImage& a) { return a - 0.75f; }, [](float a) { return a - 0.75f; }},
    {"times", [](const KeImage& a) { return a * 3.0f; }, [](float a) { return a * 3.0f; }},
    {"over", [](const KeImage& a) { return a / 3.0f; }, [](float a) { return a * (1.0f / 3.0f); }},
    {"negated", [](const KeImage& a) { return -a; }, [](float a) { return -a; }},
};

INSTANTIATE_TEST_SUITE_P(Operators, ConstantRecords, ::testing::ValuesIn(kConstantCases),
                         [](const auto& info) { return info.param.name; });

TEST(Records, AnEmptyTargetTakesTheLeftOperandsShape) {
    KeImage a(9, 4, 3);
    KeImage b(9, 4, 3);
    FillImage(a, LeftSample);
    FillImage(b, RightSample);
    KeImage target;
    target = a - b;
    EXPECT_EQ(target.PlaneCount(), 3);
    EXPECT_EQ(target.Width(), 9);
    EXPECT_EQ(target.Height(), 4);
    EXPECT_EQ(target.OwnershipKind(), KeImage::kOwner);
}

TEST(Records, DivisionByZeroLeavesTheTargetUnwritten) {
    KeImage a(kWidth, kHeight, 2);
    FillImage(a, LeftSample);
    KeImage target(kWidth, kHeight, 2);
    // A marker outside the operand's range of -0.5 to 3.25, and unlike the infinities or NaN that
    // a real division by zero would give, so a write shows.
    FillImage(target, [](int32_t, int32_t, int32_t) { return 42.0f; });
    target = a / 0.0f;
    ForEachSample(target,
                  [](int32_t, int32_t, int32_t, float sample) { EXPECT_EQ(sample, 42.0f); });
}

}  // namespace
