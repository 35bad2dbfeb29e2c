/*
 * Checks the RGB to Lab conversion and its inverse on three-channel float planes. Expected values
 * come from a short table of known colours and from a double-precision formula, and the inverse is
 * tried by converting there and back. The fixtures and ForEachPath repeat the work on each code
 * path, while LabPaths takes a one-thread Baseline run as the reference and demands equal bits at
 * other thread counts. That test changes OpenMP's global thread count, so it saves the number
 * first and puts it back after each size.
 */
#include "kit/lab.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <array>
#include <cmath>

#include "kit_test_support.h"

namespace {

using kittest::TestPlane;
using Colour = std::array<float, 3>;

// The CIE 1976 formula in double with the library's cube root: the plain reference.
std::array<double, 3> ReferenceLab(const Colour& rgb) {
    const double r = rgb[0], g = rgb[1], b = rgb[2];
    // The divisors are the row sums of the matrix, so white comes out as x = y = z = 1: 0.412453 +
    // 0.357580 + 0.180423 = 0.950456. This is what makes the last two results zero for greys.
    const double x = (0.412453 * r + 0.357580 * g + 0.180423 * b) / 0.950456;
    const double y = 0.212671 * r + 0.715160 * g + 0.072169 * b;
    const double z = (0.019334 * r + 0.119193 * g + 0.950227 * b) / 1.088754;
    // The linear piece meets the cube root at the threshold: both give about 0.2069 for t =
    // 0.008856. Lightness likewise reaches about 8.0 from either side, so a value that rounding
    // moves across the threshold changes the result only slightly.
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    const double l = y > 0.008856 ? 116.0 * std::cbrt(y) - 16.0 : 903.3 * y;
    return {l, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

using Conversion = IppStatus (*)(const float*, int32_t, float*, int32_t, kit::Size);

// Converts one pixel (in a row of its own, padded) and returns it.
Colour ConvertPixel(Conversion convert, const Colour& in) {
    TestPlane<float> plane(1, 1, 3);
    for (int32_t c = 0; c < 3; ++c)
        plane.At(0, 0, c) = in[c];
    // Source and destination are the same plane, so the known values are checked on an in-place
    // call. EXPECT is used because an ASSERT cannot return from a function that yields a value.
    EXPECT_EQ(convert(plane.Data(), plane.Step(), plane.Data(), plane.Step(), plane.Size()),
              kit::kOk);
    EXPECT_TRUE(plane.PaddingIntact());
    return {plane.At(0, 0, 0), plane.At(0, 0, 1), plane.At(0, 0, 2)};
}

struct LabCase {
    const char* name;
    Colour rgb;
    Colour lab;
};

// Grey has Y = 0.5, hence 116 * cbrt(0.5) - 16 = 76.07.
const LabCase kLabCases[] = {
    {"White", {1, 1, 1}, {100, 0, 0}},
    {"Black", {0, 0, 0}, {0, 0, 0}},
    {"Grey", {0.5f, 0.5f, 0.5f}, {76.07f, 0, 0}},  // no transfer curve
    {"Red", {1, 0, 0}, {53.24f, 80.09f, 67.20f}},
    {"Green", {0, 1, 0}, {87.74f, -86.18f, 83.18f}},
    {"Blue", {0, 0, 1}, {32.30f, 79.19f, -107.86f}},
};

class LabColours : public kittest::CaseOnEachPath<LabCase> {};

TEST_P(LabColours, RgbToLabGivesTheKnownValues) {
    const LabCase& c = std::get<0>(GetParam());
    const Colour lab = ConvertPixel(kit::RgbToLab, c.rgb);
    // The table is rounded to two decimals, which accounts for up to 0.005; the remaining 0.001 is
    // for float arithmetic.
    for (int32_t k = 0; k < 3; ++k)
        EXPECT_NEAR(lab[k], c.lab[k], 0.006) << "channel " << k;
}

KIT_CASES_ON_EACH_PATH(LabColours, kLabCases);

class LabConversion : public kittest::OnEachPath {};
KIT_ON_EACH_PATH(LabConversion);

// Ordinary colours, colours outside 0..1 and both sides of the 0.008856 threshold, where the
// formula switches to its linear segment.
float SpreadSample(int64_t i) {
    // Every seventh sample takes one of 41 values from 0.0088 to 0.0089.
    if (i % 7 == 3) return 0.0088f + 0.0000025f * static_cast<float>(i % 41);
    // Unsigned multiplication wraps, which gives a repeatable scatter without a generator. Results
    // lie between -0.25 and 1.3999: i = 1 gives (h >> 8) % 16500 = 6889 and so 0.4389.
    const uint32_t h = static_cast<uint32_t>(i) * 2654435761u;
    return static_cast<float>((h >> 8) % 16500u) / 10000.0f - 0.25f;
}

TEST_P(LabConversion, RgbToLabFollowsTheFormulaUnclampedAlsoInPlace) {
    for (kit::Size size : {kit::Size{21, 7}, kit::Size{8, 1}, kit::Size{1, 3}}) {
        TestPlane<float> src(size.width, size.height, 3), dst(size.width, size.height, 3, 5);
        src.Fill(SpreadSample);
        // The copy is taken before either call; src itself must stay unconverted, since the
        // reference below is computed from it.
        TestPlane<float> inPlace = src;
        ASSERT_EQ(kit::RgbToLab(src.Data(), src.Step(), dst.Data(), dst.Step(), size), kit::kOk);
        ASSERT_EQ(
            kit::RgbToLab(inPlace.Data(), inPlace.Step(), inPlace.Data(), inPlace.Step(), size),
            kit::kOk);
        EXPECT_EQ(kittest::FirstDifference(dst, inPlace), -1);
        EXPECT_TRUE(dst.PaddingIntact());
        for (int32_t y = 0; y < size.height; ++y) {
            for (int32_t x = 0; x < size.width; ++x) {
                const auto ref = ReferenceLab({src.At(x, y, 0), src.At(x, y, 1), src.At(x, y, 2)});
                // The allowance grows with the value: 0.0002 at zero, about 0.02 at a lightness of
                // 100.
                for (int32_t c = 0; c < 3; ++c)
                    ASSERT_NEAR(dst.At(x, y, c), ref[c], 2e-4 * (1.0 + std::fabs(ref[c])))
                        << x << "," << y << " channel " << c;
            }
        }
    }
}

// Back from Lab every colour returns where X / Xn, Y and Z / Zn all exceed the threshold; below
// it the cube without a linear segment does not meet the forward formula.
TEST_P(LabConversion, RoundTripReturnsTheColourAboveTheThreshold) {
    for (const Colour& rgb : {Colour{0.2f, 0.5f, 0.7f}, Colour{1, 1, 1}, Colour{0.9f, 0.1f, 0.3f},
                              Colour{1.4f, 0.6f, 0.8f}}) {
        const Colour back = ConvertPixel(kit::LabToRgb, ConvertPixel(kit::RgbToLab, rgb));
        for (int32_t c = 0; c < 3; ++c)
            EXPECT_NEAR(back[c], rgb[c], 2e-6f * 8) << rgb[0] << "," << rgb[1] << "," << rgb[2];
    }
    // Green of 0.05 gives Z / Zn = 0.119193 * 0.05 / 1.088754, about 0.0055, on the linear
    // segment. Cubing its f of about 0.1806 yields 0.0059 instead, so blue must come back visibly
    // off zero.
    const Colour back = ConvertPixel(kit::LabToRgb, ConvertPixel(kit::RgbToLab, {0, 0.05f, 0}));
    EXPECT_GT(std::fabs(back[2]), 1e-4f) << "Z / Zn of 0.0055 came back exactly";
}

// Both paths and any number of threads give the same bits, specials (infinities, NaN,
// subnormals) included, over rows whose ends fall at every position of a vector.
TEST(LabPaths, AgreeBitForBitWithAnyThreadCount) {
    const int32_t threads = omp_get_max_threads();
    for (Conversion convert : {kit::RgbToLab, kit::LabToRgb}) {
        for (kit::Size size : {kit::Size{203, 120}, kit::Size{13, 5}, kit::Size{7, 2}}) {
            TestPlane<float> src(size.width, size.height, 3);
            src.Fill([](int64_t i) { return kittest::MixedSample(i) * 12.0f; });
            TestPlane<float> expected(size.width, size.height, 3);
            kit::SelectPath(kit::CodePath::Baseline);
            omp_set_num_threads(1);
            ASSERT_EQ(convert(src.Data(), src.Step(), expected.Data(), expected.Step(), size),
                      kit::kOk);
            kittest::ForEachPath([&](kit::CodePath path) {
                for (int32_t t : {1, threads}) {
                    omp_set_num_threads(t);
                    // A fresh copy is converted in place each time, so this also holds in-place
                    // results against the separate-destination run above.
                    TestPlane<float> out = src;
                    ASSERT_EQ(convert(out.Data(), out.Step(), out.Data(), out.Step(), size),
                              kit::kOk);
                    EXPECT_EQ(kittest::FirstDifference(out, expected), -1)
                        << kittest::PathName(path) << " threads " << t;
                    EXPECT_TRUE(out.PaddingIntact());
                }
            });
            omp_set_num_threads(threads);
        }
    }
}

TEST(LabRefusal, FaultsWriteNothing) {
    for (Conversion convert : {kit::RgbToLab, kit::LabToRgb}) {
        TestPlane<float> src(6, 3, 3), dst(6, 3, 3);
        src.Fill(SpreadSample);
        // Each argument goes through the Fault, so the helper chooses what the call receives while
        // the planes stay the same.
        kittest::ExpectStandardRefusals(dst, [&](const kittest::Fault& x) {
            return convert(x.Source(src.Data()), x.SourceStep(src), x.Target(dst.Data()),
                           x.TargetStep(dst), x.Region(dst.Size()));
        });
    }
}

}  // namespace
