/*
 * Checks cubic interpolation through a table of levels and values. Where the table is sampled from
 * one cubic polynomial, the cubic through any four neighbouring pairs is that same polynomial, so
 * the expected result is known everywhere between the levels; a second table that is no single
 * cubic then shows which four pairs are used. The rest covers samples outside the table, which
 * pass through unchanged, and refused calls, which must leave the destination as it was.
 */
#include "kit/lut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kit_test_support.h"

namespace {

using kittest::TestPlane;

// Unevenly spaced levels, so that each interval's four pairs differ in shape.
const std::vector<float> kLevels = {0.0f, 0.1f, 0.35f, 0.4f, 0.7f, 1.0f};

// This is 2x^3 - 1.5x^2 + 0.25x + 0.125 in nested form. Cubic(0) is 0.125 and Cubic(1) is 0.875,
// so neither end of the table is zero.
float Cubic(float x) {
    return ((2.0f * x - 1.5f) * x + 0.25f) * x + 0.125f;
}

std::vector<float> CubicValues() {
    std::vector<float> values;
    for (float level : kLevels)
        values.push_back(Cubic(level));
    return values;
}

TEST(LutCubic, LevelsGiveTheirValuesAndACubicIsReproduced) {
    const std::vector<float> values = CubicValues();
    TestPlane<float> src(41, 3), dst(41, 3);
    // Samples across [0, 1] in steps of 1/40, plus every level exactly.
    src.Fill([](int64_t i) {
        // The first 41 samples fill row 0; the later ones cycle through the six levels, starting
        // with kLevels[41 % 6], the last one.
        return i < 41 ? static_cast<float>(i) / 40.0f : kLevels[i % kLevels.size()];
    });
    ASSERT_EQ(kit::LutCubic(src.Data(), src.Step(), dst.Data(), dst.Step(), src.Size(),
                            kLevels.data(), values.data(), static_cast<int32_t>(kLevels.size())),
              kit::kOk);
    for (int32_t y = 0; y < src.height; ++y) {
        for (int32_t x = 0; x < src.width; ++x) {
            const float s = src.At(x, y);
            EXPECT_NEAR(dst.At(x, y), Cubic(s), 2e-6f) << s;
            for (size_t k = 0; k < kLevels.size(); ++k) {
                // Exact comparison suits both kinds of sample: 4 / 40 rounds to the same float as
                // 0.1f, so row 0 meets the levels too. On a level the stored value must come back
                // without any rounding error.
                if (s == kLevels[k]) {
                    EXPECT_EQ(dst.At(x, y), values[k]) << "level " << k;
                }
            }
        }
    }
    EXPECT_TRUE(dst.PaddingIntact());
}

TEST(LutCubic, InterpolatesEachIntervalWithItsNeighbours) {
    // Values that are not one cubic: the middle interval must follow the cubic through levels
    // 1 to 4, not through either end's four.
    const float levels[] = {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
    // The 9 at the end makes a wrong choice of pairs visible: at 2.5 the cubic through levels 0 to
    // 3 would give 0.9375 and the one through levels 2 to 5 would give 0.875.
    const float values[] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 9.0f};
    float x = 2.5f, out = 0.0f;
    // Steps are in bytes, so 4 is a row of one float.
    ASSERT_EQ(kit::LutCubic(&x, 4, &out, 4, {1, 1}, levels, values, 6), kit::kOk);
    // Lagrange through (1,0) (2,1) (3,0) (4,0) at 2.5: 1 * (1.5 * -0.5 * -1.5) / (1 * -1 * -2).
    EXPECT_FLOAT_EQ(out, 0.5625f);
    x = 4.5f;  // last interval: the cubic through levels 2 to 5
    ASSERT_EQ(kit::LutCubic(&x, 4, &out, 4, {1, 1}, levels, values, 6), kit::kOk);
    // 1 * (1.5 * 0.5 * -0.5) / (-1 * -2 * -3) + 9 * (2.5 * 1.5 * 0.5) / (3 * 2 * 1)
    EXPECT_FLOAT_EQ(out, 0.0625f + 2.8125f);
}

TEST(LutCubic, SamplesOutsideTheLevelsAreCopied) {
    const std::vector<float> values = CubicValues();
    // The first two lie just beyond the end levels 0 and 1. NaN compares false with both ends, so
    // a range check has to be arranged so that it ends up copied as well.
    const float outside[] = {-0.001f, 1.0001f, -5.0f, std::nanf(""),
                             std::numeric_limits<float>::infinity()};
    TestPlane<float> src(5, 1), dst(5, 1);
    src.Fill([&](int64_t i) { return outside[i]; });
    ASSERT_EQ(kit::LutCubic(src.Data(), src.Step(), dst.Data(), dst.Step(), src.Size(),
                            kLevels.data(), values.data(), 6),
              kit::kOk);
    EXPECT_EQ(kittest::FirstDifference(src, dst), -1);
}

TEST(LutCubic, RefusalsWriteNothing) {
    const std::vector<float> values = CubicValues();
    TestPlane<float> src(7, 2), dst(7, 2);
    src.Fill(kittest::PositiveSample);
    kittest::ExpectStandardRefusals(dst, [&](const kittest::Fault& x) {
        return kit::LutCubic(x.Source(src.Data()), x.SourceStep(src), x.Target(dst.Data()),
                             x.TargetStep(dst), x.Region(dst.Size()), kLevels.data(), values.data(),
                             6);
    });
    // Each of these tables has four levels, enough for n = 4, so only the order of the levels is
    // at fault.
    const float flat[] = {0.0f, 0.5f, 0.5f, 1.0f};
    const float falling[] = {0.0f, 0.6f, 0.5f, 1.0f};
    const float withNan[] = {0.0f, std::nanf(""), 0.5f, 1.0f};
    struct TableFault {
        const char* name;
        const float* levels;
        const float* values;
        int32_t n;
        IppStatus expected;
    } faults[] = {
        {"three pairs", kLevels.data(), values.data(), 3, kit::kBadArgument},
        {"no pairs", kLevels.data(), values.data(), 0, kit::kBadArgument},
        {"repeated level", flat, values.data(), 4, kit::kBadArgument},
        {"falling level", falling, values.data(), 4, kit::kBadArgument},
        {"NaN level", withNan, values.data(), 4, kit::kBadArgument},
        {"null levels", nullptr, values.data(), 6, kit::kNullPointer},
        {"null values", kLevels.data(), nullptr, 6, kit::kNullPointer},
    };
    for (const TableFault& f : faults) {
        // Taken anew for each fault, so that a write by one refused call is not blamed on the
        // next.
        TestPlane<float> before = dst;
        EXPECT_EQ(kit::LutCubic(src.Data(), src.Step(), dst.Data(), dst.Step(), dst.Size(),
                                f.levels, f.values, f.n),
                  f.expected)
            << f.name;
        EXPECT_TRUE(dst.SameBytes(before)) << f.name;
    }
}

}  // namespace
