/*
 * Checks the arithmetic operators of KeImage: each yields a KeImageOp record, which is evaluated
 * when an image is constructed from it or assigned it. Operands are filled from two formulas, so
 * expected values can be recomputed from the coordinates even after a target has overwritten its
 * operand. Two parameterised suites pair a build function with a scalar reference. The rest covers
 * the shape an empty target takes, division by zero, targets that overlap an operand at a shift,
 * and in-place evaluation without allocations.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "image/KeImage.h"
#include "kit/alloc.h"
#include "tests/image/filter_images.h"

namespace {

constexpr int32_t kWidth = 17;  // padded rows: the step is not width x 4
constexpr int32_t kHeight = 3;

// The terms are small multiples of 1/8, so the float values are exact. They start at -0.5 and pass
// through zero, which covers both signs.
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
    // Stays without an image except in the Constructed case, where emplace builds one straight
    // from the record instead of assigning to an existing image.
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
    // Indexed by the value of Target, so the order must follow the enumerators; the first case is
    // named plus_intoConstructed.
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
    // fresh must be built first: the assignment after it replaces the samples of a that the record
    // reads.
    KeImage fresh(op.build(a));
    a = op.build(a);
    ASSERT_EQ(fresh.PlaneCount(), 3);
    ForEachSample(a, [&](int32_t c, int32_t x, int32_t y, float sample) {
        const float expected = op.reference(LeftSample(c, x, y));
        EXPECT_FLOAT_EQ(sample, expected) << op.name << " in place";
        EXPECT_FLOAT_EQ(fresh.Pixel(c, x, y), expected) << op.name;
    });
}

// Division by a constant is held against multiplication by the float reciprocal. That can differ
// from the true quotient in the last bits, which EXPECT_FLOAT_EQ accepts up to 4 units in the last
// place.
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

// The samples of a run from -0.5 to 3.25, so neither a copied sample nor a quotient by zero could
// pass for 42. The assignment must also return without throwing.
TEST(Records, DivisionByZeroLeavesTheTargetUnwritten) {
    KeImage a(kWidth, kHeight, 2);
    FillImage(a, LeftSample);
    KeImage target(kWidth, kHeight, 2);
    FillImage(target, [](int32_t, int32_t, int32_t) { return 42.0f; });
    target = a / 0.0f;
    ForEachSample(target,
                  [](int32_t, int32_t, int32_t, float sample) { EXPECT_EQ(sample, 42.0f); });
}

// Which operand the target overlaps, as a view of the same image shifted by (dx, dy).
enum class Overlapping { Left, Right, Constant };

// (dx, dy) moves the target relative to the operand: with dy = 1 target row 0 is operand row 1, so
// storing the first row destroys samples that the second still needs.
struct OverlapCase {
    std::string name;
    Overlapping operand;
    int32_t dx, dy;
};

class OverlappingTargets : public ::testing::TestWithParam<OverlapCase> {};

// The kit writes the target's rows while it still reads the operand's, so a target that is a
// view of an operand shifted by a row or a column would overwrite samples before they are
// read: it gets what a separate target gets.
TEST_P(OverlappingTargets, GetWhatASeparateTargetGets) {
    const OverlapCase& c = GetParam();
    // The margin of 3 on each side keeps shifted views inside the image: with dx from -2 to 1 the
    // target starts at column 1 to 4 and ends at column 20 at the latest, of 0 to 22.
    KeImage whole(kWidth + 6, kHeight + 6, 2);
    KeImage other(kWidth, kHeight, 2);
    FillRandom(whole, 5);
    FillImage(other, RightSample);
    const KeImage operand = whole.Roi(3, 3, kWidth, kHeight);
    // Taken before the target is written and in storage of its own, so the expected image comes
    // from intact operand samples without overlap.
    KeImage copy(operand.Size(), 2);
    copy.CopyFrom(operand);
    const auto build = [&](const KeImage& a) {
        switch (c.operand) {
            case Overlapping::Left:
                return a - other;
            case Overlapping::Right:
                return other / a;
            case Overlapping::Constant:
                break;
        }
        return a * 3.0f;
    };
    const KeImage expected(build(copy));
    KeImage target = whole.Roi(3 + c.dx, 3 + c.dy, kWidth, kHeight);
    target = build(operand);
    EXPECT_TRUE(SameSamples(target, expected));
}

INSTANTIATE_TEST_SUITE_P(
    Shifts, OverlappingTargets,
    ::testing::Values(OverlapCase{"LeftRowBelow", Overlapping::Left, 0, 1},
                      OverlapCase{"LeftRowAbove", Overlapping::Left, 0, -1},
                      OverlapCase{"LeftColumnRight", Overlapping::Left, 1, 0},
                      OverlapCase{"RightRowBelow", Overlapping::Right, 0, 1},
                      OverlapCase{"RightDiagonal", Overlapping::Right, -2, 1},
                      OverlapCase{"ConstantRowBelow", Overlapping::Constant, 0, 1},
                      OverlapCase{"ConstantColumnRight", Overlapping::Constant, 1, 0}),
    [](const auto& info) { return info.param.name; });

// In place (the operand itself, a view of the same pixels, or one channel as plane 0 of both)
// every target sample depends only on the operand samples at its place: no temporary is made.
TEST(Records, InPlaceMakesNoTemporary) {
    KeImage a(kWidth, kHeight, 3);
    KeImage b(kWidth, kHeight, 3);
    FillImage(a, LeftSample);
    FillImage(b, RightSample);
    KeImage sameA = a.Inset(0);
    KeImage channel = a.Channel(1);
    // Read after the views exist and before the first assignment. It counts allocations made, not
    // live ones, so a temporary that is released at once still shows.
    const int64_t made = kit::AllocationsMade();
    a = a * 0.5f;
    // The x and y terms cancel here, leaving 0.0625c - 0.75 in b. In plane 1 that is -0.6875, so
    // the channel division below never meets a zero.
    b = a - b;
    sameA = a + b;
    channel = a.Channel(1) / b.Channel(1);
    EXPECT_EQ(kit::AllocationsMade(), made);
    // For plane 1 at x = 0, y = 0: half is -0.125, b holds -0.125 - 0.5625 = -0.6875, the sum is
    // -0.8125 and the quotient about 1.18. Only plane 1 is divided, through the channel view.
    ForEachSample(a, [&](int32_t c, int32_t x, int32_t y, float sample) {
        const float half = 0.5f * LeftSample(c, x, y);
        const float sum = half + (half - RightSample(c, x, y));
        EXPECT_EQ(sample, c == 1 ? sum / (half - RightSample(c, x, y)) : sum);
    });
}

}  // namespace
