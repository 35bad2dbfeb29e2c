/*
 * Compares per-sample float operations with plain C++ expressions. Two tables pair a call with its
 * expression, one for operations on a single source plane and one for those on two. The
 * parameterized tests run an entry over several sizes, into a separate plane and in place, and
 * compare sample by sample with the expression applied to the untouched source. Further tests pass
 * faulty arguments, pin some clamp results by value and check that a zero divisor is refused.
 */
#include "kit/arith.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "kit_test_support.h"

namespace {

using kittest::TestPlane;

// Widths 17 and 1 leave a sample over after groups of 8, while 8 leaves none. The last size has
// 78000 samples.
const kit::Size kSizes[] = {{17, 5}, {1, 1}, {100, 3}, {8, 2}, {300, 260}};

// An operation on one source plane, with the plain expression it must equal sample by sample.
struct UnaryCase {
    const char* name;
    // A std::function, since the lambdas made by WithConstant capture and would not convert to a
    // function pointer.
    std::function<IppStatus(const float*, int32_t, float*, int32_t, kit::Size)> run;
    std::function<float(float)> reference;
    // Entries that give three values, as those in kUnaryCases do, get this generator.
    float (*sample)(int64_t) = kittest::MixedSample;
};

// GoogleTest prints a parameter through this operator; without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& os, const UnaryCase& c) {
    return os << c.name;
}

// Fits an operation that takes a constant after the source step to the signature of
// UnaryCase::run. Both the operation and the constant are captured by value, so the result
// outlives this call.
template <class Op>
auto WithConstant(Op op, float value) {
    return [op, value](const float* src, int32_t srcStep, float* dst, int32_t dstStep,
                       kit::Size size) { return op(src, srcStep, value, dst, dstStep, size); };
}

// The comparisons in the Min, Max and Threshold references are false for a NaN, so these expect a
// NaN to come out as it went in.
const UnaryCase kUnaryCases[] = {
    {"AddConstant", WithConstant(kit::AddConstant, 1.25f), [](float x) { return x + 1.25f; }},
    {"SubtractConstant", WithConstant(kit::SubtractConstant, 0.75f),
     [](float x) { return x - 0.75f; }},
    {"MultiplyConstant", WithConstant(kit::MultiplyConstant, -2.5f),
     [](float x) { return x * -2.5f; }},
    // Division by a constant is multiplication by its reciprocal, which differs from x / 3 in
    // the last bit for many x.
    {"DivideConstant", WithConstant(kit::DivideConstant, 3.0f),
     [](float x) { return x * (1.0f / 3.0f); }},
    {"DivideReverseConstant", WithConstant(kit::DivideReverseConstant, 1.0f),
     [](float x) { return 1.0f / x; }},
    {"MinConstant", WithConstant(kit::MinConstant, 0.5f),
     [](float x) { return x > 0.5f ? 0.5f : x; }},
    {"MaxConstant", WithConstant(kit::MaxConstant, -1.5f),
     [](float x) { return x < -1.5f ? -1.5f : x; }},
    {"Threshold",
     [](const float* src, int32_t srcStep, float* dst, int32_t dstStep, kit::Size size) {
         // The limits and their replacements come in pairs, the low pair first: -3 becomes -7 and
         // 4 becomes 9, while -2 and 3 themselves stay as they are.
         return kit::Threshold(src, srcStep, dst, dstStep, size, -2.0f, -7.0f, 3.0f, 9.0f);
     },
     [](float x) { return x < -2.0f  ? -7.0f
                          : x > 3.0f ? 9.0f
                                     : x; }},
    // Crossed limits: a sample below the low limit and above the high one takes the low value.
    {"ThresholdCrossed",
     [](const float* src, int32_t srcStep, float* dst, int32_t dstStep, kit::Size size) {
         // For x = 0 both conditions hold and the low one, tested first, gives 100; x = 1 is not
         // below 1 and gives -100. Any number meets one of the two, so just a NaN reaches the last
         // branch of the reference.
         return kit::Threshold(src, srcStep, dst, dstStep, size, 1.0f, 100.0f, -1.0f, -100.0f);
     },
     [](float x) { return x < 1.0f    ? 100.0f
                          : x > -1.0f ? -100.0f
                                      : x; }},
    {"Ln", kit::Ln, [](float x) { return std::log(x); }},
    {"Exp", kit::Exp, [](float x) { return std::exp(x); }},
    {"Sqrt", kit::Sqrt, [](float x) { return std::sqrt(x); }},
    {"Abs", kit::Abs, [](float x) { return std::fabs(x); }},
};

class UnaryTest : public kittest::CaseOnEachPath<UnaryCase> {};

TEST_P(UnaryTest, MatchesPlainExpressionAlsoInPlace) {
    const UnaryCase& op = std::get<0>(GetParam());
    for (kit::Size size : kSizes) {
        TestPlane<float> src(size.width, size.height);
        src.Fill(op.sample);
        // The in-place run gets a plane of its own because the expected values are read from src
        // after both runs.
        TestPlane<float> dst(size.width, size.height, 1, 5), inPlace = src;
        ASSERT_EQ(op.run(src.Data(), src.Step(), dst.Data(), dst.Step(), size), kit::kOk);
        ASSERT_EQ(op.run(inPlace.Data(), inPlace.Step(), inPlace.Data(), inPlace.Step(), size),
                  kit::kOk);
        for (int32_t y = 0; y < size.height; ++y) {
            for (int32_t x = 0; x < size.width; ++x) {
                const float expected = op.reference(src.At(x, y));
                ASSERT_TRUE(kittest::SameFloat(dst.At(x, y), expected))
                    << src.At(x, y) << " gave " << dst.At(x, y) << ", not " << expected << " at "
                    << x << "," << y << " of " << size.width << "x" << size.height;
                ASSERT_TRUE(kittest::SameFloat(inPlace.At(x, y), expected));
            }
        }
        // The loops above stop at the width, so a write beyond the end of a row can show up only
        // here.
        EXPECT_TRUE(dst.PaddingIntact());
        EXPECT_TRUE(inPlace.PaddingIntact());
    }
}

TEST_P(UnaryTest, StandardFaultsWriteNothing) {
    const UnaryCase& op = std::get<0>(GetParam());
    TestPlane<float> src(9, 4), dst(9, 4);
    src.Fill(op.sample);
    // Arguments pass through x, which may replace them, so a single callback serves whatever
    // faults the helper tries.
    kittest::ExpectStandardRefusals(dst, [&](const kittest::Fault& x) {
        return op.run(x.Source(src.Data()), x.SourceStep(src), x.Target(dst.Data()),
                      x.TargetStep(dst), x.Region(dst.Size()));
    });
}

KIT_CASES_ON_EACH_PATH(UnaryTest, kUnaryCases);

// dst = src2 op src1.
struct PlanesCase {
    const char* name;
    IppStatus (*run)(const float*, int32_t, const float*, int32_t, float*, int32_t, kit::Size);
    // Takes its arguments in call order although src2 is the left operand: Subtract with src1 = 2
    // and src2 = 5 gives 3.
    float (*reference)(float src1, float src2);
};

std::ostream& operator<<(std::ostream& os, const PlanesCase& c) {
    return os << c.name;
}

const PlanesCase kPlanesCases[] = {
    {"Add", kit::AddPlanes, [](float a, float b) { return b + a; }},
    {"Subtract", kit::SubtractPlanes, [](float a, float b) { return b - a; }},
    {"Multiply", kit::MultiplyPlanes, [](float a, float b) { return b * a; }},
    {"Divide", kit::DividePlanes, [](float a, float b) { return b / a; }},
};

class PlanesTest : public kittest::CaseOnEachPath<PlanesCase> {};

TEST_P(PlanesTest, SecondSourceIsTheLeftOperandAlsoInPlace) {
    const PlanesCase& op = std::get<0>(GetParam());
    for (kit::Size size : kSizes) {
        TestPlane<float> src1(size.width, size.height, 1, 2), src2(size.width, size.height, 1, 9);
        src1.Fill(kittest::MixedSample);
        // The shift by 101 keeps the sources from holding the same values. With equal operands a
        // difference is 0 and a quotient 1 in either order, and a swap would go unnoticed.
        src2.Fill([](int64_t i) { return kittest::MixedSample(i + 101); });
        TestPlane<float> dst(size.width, size.height);
        TestPlane<float> into1 = src1, into2 = src2;
        ASSERT_EQ(op.run(src1.Data(), src1.Step(), src2.Data(), src2.Step(), dst.Data(), dst.Step(),
                         size),
                  kit::kOk);
        // Here the first source is also the target, in the next call the second. The other operand
        // comes from a plane that no call writes.
        ASSERT_EQ(op.run(into1.Data(), into1.Step(), src2.Data(), src2.Step(), into1.Data(),
                         into1.Step(), size),
                  kit::kOk);
        ASSERT_EQ(op.run(src1.Data(), src1.Step(), into2.Data(), into2.Step(), into2.Data(),
                         into2.Step(), size),
                  kit::kOk);
        for (int32_t y = 0; y < size.height; ++y) {
            for (int32_t x = 0; x < size.width; ++x) {
                const float expected = op.reference(src1.At(x, y), src2.At(x, y));
                ASSERT_TRUE(kittest::SameFloat(dst.At(x, y), expected))
                    << src2.At(x, y) << " op " << src1.At(x, y) << " gave " << dst.At(x, y);
                ASSERT_TRUE(kittest::SameFloat(into1.At(x, y), expected));
                ASSERT_TRUE(kittest::SameFloat(into2.At(x, y), expected));
            }
        }
        EXPECT_TRUE(dst.PaddingIntact());
    }
}

TEST_P(PlanesTest, StandardFaultsWriteNothing) {
    const PlanesCase& op = std::get<0>(GetParam());
    TestPlane<float> src1(9, 4), src2(9, 4), dst(9, 4);
    src1.Fill(kittest::MixedSample);
    src2.Fill(kittest::PositiveSample);
    kittest::ExpectStandardRefusals(dst, [&](const kittest::Fault& x) {
        return op.run(x.Source(src1.Data()), x.SourceStep(src1), src2.Data(), src2.Step(),
                      x.Target(dst.Data()), x.TargetStep(dst), x.Region(dst.Size()));
    });
    // Second round, with the faults moved to src2 while src1 stays valid; a check made on the
    // first source alone would not pass.
    kittest::ExpectStandardRefusals(dst, [&](const kittest::Fault& x) {
        return op.run(src1.Data(), src1.Step(), x.Source(src2.Data()), x.SourceStep(src2),
                      x.Target(dst.Data()), x.TargetStep(dst), x.Region(dst.Size()));
    });
}

KIT_CASES_ON_EACH_PATH(PlanesTest, kPlanesCases);

struct Sample {
    const char* op;
    float in, out;
};

// Values the image model's clamps rely on.
TEST(ArithValues, ClampsAndLimits) {
    const Sample samples[] = {
        {"clamp 0..1", -0.25f, 0.0f}, {"clamp 0..1", 0.5f, 0.5f}, {"clamp 0..1", 1.75f, 1.0f},
        {"min 0.5", 0.7f, 0.5f},      {"min 0.5", 0.2f, 0.2f},    {"max 0.5", 0.2f, 0.5f},
        {"max 0.5", 0.7f, 0.7f},
    };
    kittest::ForEachPath([&](kit::CodePath path) {
        for (const Sample& s : samples) {
            // A fresh copy for each sample serves as a plane of one pixel, both source and target.
            // Its step is 4, the bytes of one float.
            float x = s.in;
            const kit::Size one{1, 1};
            // Turned into a string so that == compares the text and not two pointers.
            const std::string op = s.op;
            // The names exclude each other, so one call runs per sample: 1.75 lies above the high
            // limit 1 and becomes 1. A name that matches nothing would leave x at its input.
            if (op == "clamp 0..1") kit::Threshold(&x, 4, &x, 4, one, 0.0f, 0.0f, 1.0f, 1.0f);
            if (op == "min 0.5") kit::MinConstant(&x, 4, 0.5f, &x, 4, one);
            if (op == "max 0.5") kit::MaxConstant(&x, 4, 0.5f, &x, 4, one);
            EXPECT_EQ(x, s.out) << op << " of " << s.in << " on " << kittest::PathName(path);
        }
    });
}

TEST(DivideConstant, ZeroIsRefusedAndWritesNothing) {
    TestPlane<float> src(9, 4), dst(9, 4);
    src.Fill(kittest::MixedSample);
    // The two zeros compare equal but differ in their sign bit, so a test of the bits alone would
    // miss one.
    for (float zero : {0.0f, -0.0f}) {
        TestPlane<float> before = dst;
        EXPECT_EQ(
            kit::DivideConstant(src.Data(), src.Step(), zero, dst.Data(), dst.Step(), dst.Size()),
            kit::kDivisionByZero);
        EXPECT_TRUE(dst.SameBytes(before));
    }
}

}  // namespace
