/*
 * Checks the serial host import, PreSerial, against Pre on the same host rows: the target must
 * match bit for bit, and with a twist of 1 the colour target must hold the YCbCr form of the same
 * pixels. Varied rows cover each depth, while single colours give results that can be worked out
 * by hand. Images filled beforehand reveal writes that should not happen. Refused arguments and
 * failed allocations are checked for the exception type and for what the call leaves behind.
 */
#include "engine/pre_serial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/exchange.h"
#include "kit/alloc.h"
#include "tests/engine/failing_new.h"
#include "tests/engine/host_rows.h"
#include "tests/engine/test_images.h"

namespace {

using host_rows::HostRows;

// Host rows of varied bytes: every bit pattern of 8 and 16 bits, finite floats in -1..2.
HostRows Input(int32_t width, int32_t height, int32_t planes, int32_t depthCode) {
    HostRows rows(width, height, planes, depthCode, 3, 0xEE);
    const int32_t count = width * height * planes;
    for (int32_t i = 0; i < count; ++i) {
        // The unsigned product wraps modulo 2^32 by definition. As the multiplier is odd, the low
        // byte of v takes 256 different values over any 256 consecutive indices.
        const uint32_t v = static_cast<uint32_t>(i) * 2654435761u;
        if (depthCode == Depth32) {
            // Keeping 24 bits makes the conversion to float exact. Dividing by 2^24 gives 0 to
            // just below 1, which is then stretched to -1 to just below 2; index 0 gives -1.
            const float f = static_cast<float>(v >> 8) / 16777216.0f * 3.0f - 1.0f;
            std::memcpy(rows.Sample(i, depthCode), &f, 4);
        } else {
            std::memcpy(rows.Sample(i, depthCode), &v, host_rows::SampleBytes(depthCode));
        }
    }
    return rows;
}

void Fill(KeImage& image, float value) {
    for (int32_t c = 0; c < image.PlaneCount(); ++c)
        for (int32_t y = 0; y < image.Height(); ++y)
            for (int32_t x = 0; x < image.Width(); ++x)
                image.Pixel(c, x, y) = value;
}

struct SameAsPreCase {
    int32_t depthCode, planes, height;
    uint8_t twist;  // any value but 1
};

class SameAsPre : public ::testing::TestWithParam<SameAsPreCase> {};

// Without the twist (any value but 1) the serial import gives Pre's samples bit for bit, and
// the colour target, even the target itself, gets nothing else.
TEST_P(SameAsPre, WithoutTheTwist) {
    const SameAsPreCase& c = GetParam();
    const HostRows in = Input(9, c.height, c.planes, c.depthCode);
    HostRows out(9, c.height, c.planes, c.depthCode, 0, 0);
    const HostImageDesc desc = host_rows::Describe(in, out, c.planes, 9, c.height, c.depthCode);
    KeImage parallel(9, c.height, c.planes);
    Pre(&parallel, 0, &desc);

    KeImage serial(9, c.height, c.planes);
    KeImage colour(9, c.height, 3);
    // The known value makes a stray write to the colour target show up in the comparison with
    // `untouched` below.
    Fill(colour, 0.25f);
    PreSerial(&colour, &serial, c.twist, &desc);
    EXPECT_TRUE(testing_images::SameBits(serial, parallel));
    KeImage untouched(9, c.height, 3);
    Fill(untouched, 0.25f);
    EXPECT_TRUE(testing_images::SameBits(colour, untouched));

    // One image serves as both targets here, so a colour write would land on the imported samples
    // themselves and break the match with Pre.
    KeImage alone(9, c.height, c.planes);
    PreSerial(&alone, &alone, c.twist, &desc);
    EXPECT_TRUE(testing_images::SameBits(alone, parallel));
}

// Twists of 0, 2 and 255 show that a non-zero value is not enough to switch the conversion on. The
// row counts lie on both sides of 200, with 37 as a short image, so the rows divide into strips in
// different ways.
INSTANTIATE_TEST_SUITE_P(
    Depths, SameAsPre,
    ::testing::Values(SameAsPreCase{Depth8, 3, 199, 0}, SameAsPreCase{Depth8, 1, 201, 2},
                      SameAsPreCase{Depth16, 3, 201, 255}, SameAsPreCase{Depth16, 1, 37, 0},
                      SameAsPreCase{Depth32, 3, 200, 2}, SameAsPreCase{Depth32, 1, 203, 0}),
    [](const auto& info) {
        // GoogleTest needs names that are unique in the suite and made of letters, digits and
        // underscores. to_string promotes the uint8_t twist to int, so 255 appears as digits and
        // not as a character.
        return "depth" + std::to_string(8 << info.param.depthCode) + "_planes" +
               std::to_string(info.param.planes) + "_rows" + std::to_string(info.param.height) +
               "_twist" + std::to_string(info.param.twist);
    });

class TwistOfVariedSamples : public ::testing::TestWithParam<int32_t> {};

// Varied samples over four strips whose last slices hold one row: the target is Pre's, and every
// pixel of the colour target is the YCbCr matrix, in double precision, of the same pixel of it.
TEST_P(TwistOfVariedSamples, WritesTheYCbCrOfEachPixelIntoTheSameRows) {
    const int32_t depthCode = GetParam();
    const HostRows in = Input(7, 201, 3, depthCode);
    HostRows out(7, 201, 3, depthCode, 0, 0);
    const HostImageDesc desc = host_rows::Describe(in, out, 3, 7, 201, depthCode);
    KeImage parallel(7, 201, 3);
    Pre(&parallel, 0, &desc);
    KeImage rgb(7, 201, 3), ycbcr(7, 201, 3);
    // `rgb` is compared with Pre's import first, because the matrix check below takes its samples
    // as the input.
    PreSerial(&ycbcr, &rgb, 1, &desc);
    EXPECT_TRUE(testing_images::SameBits(rgb, parallel));

    // Row k produces colour plane k. The first row adds up to 1 and the other two to 0, so a grey
    // pixel (g, g, g) becomes (g, 0, 0).
    const double matrix[3][3] = {
        {0.299, 0.587, 0.114}, {-0.169, -0.331, 0.5}, {0.5, -0.419, -0.081}};
    double worst = 0;
    for (int32_t k = 0; k < 3; ++k)
        for (int32_t y = 0; y < 201; ++y)
            for (int32_t x = 0; x < 7; ++x) {
                double expected = 0;
                for (int32_t c = 0; c < 3; ++c)
                    expected += matrix[k][c] * rgb.Pixel(c, x, y);
                worst = std::max(worst, std::fabs(ycbcr.Pixel(k, x, y) - expected));
            }
    // The bound leaves room for single-precision rounding, but a coefficient wrong by 0.001 would
    // exceed it on any sample near 1.
    EXPECT_LT(worst, 2e-6);
}

INSTANTIATE_TEST_SUITE_P(Depths, TwistOfVariedSamples, ::testing::Values(Depth8, Depth16, Depth32),
                         [](const auto& info) {
                             return "depth" + std::to_string(8 << info.param);
                         });

// One colour over an 8-bit image of 201 rows (four strips), imported with the twist.
struct Twisted {
    // Members are initialised in declaration order, so `in` exists before `out` copies it;
    // declaring them the other way round would copy an unbuilt object. Both images are also
    // complete before the constructor body imports into them.
    Twisted(uint8_t r, uint8_t g, uint8_t b) : in(5, 201, 3, Depth8, 2, 0), out(in) {
        // Samples are numbered straight on from row to row, so pixel i starts at sample 3i
        // whatever row it is in.
        for (int32_t i = 0; i < 5 * 201; ++i) {
            *in.Sample(3 * i, Depth8) = r;
            *in.Sample(3 * i + 1, Depth8) = g;
            *in.Sample(3 * i + 2, Depth8) = b;
        }
        const HostImageDesc desc = host_rows::Describe(in, out, 3, 5, 201, Depth8);
        PreSerial(&ycbcr, &rgb, 1, &desc);
    }

    HostRows in, out;
    KeImage rgb{5, 201, 3};
    KeImage ycbcr{5, 201, 3};
};

TEST(SerialTwist, WhiteHasFullLuminanceAndNoChroma) {
    const Twisted white(255, 255, 255);
    // First and last rows plus two neighbours about a quarter of the way down, read in the last of
    // the 5 columns.
    for (int32_t y : {0, 50, 51, 200}) {
        for (int32_t c = 0; c < 3; ++c)
            EXPECT_EQ(white.rgb.Pixel(c, 4, y), 1.0f) << "row " << y;
        // The three products are rounded, so luminance is compared within a few units in the last
        // place. Chroma needs an absolute bound instead: its terms cancel, and a tiny remainder is
        // many such units away from 0.
        EXPECT_FLOAT_EQ(white.ycbcr.Pixel(0, 4, y), 1.0f) << "row " << y;
        EXPECT_NEAR(white.ycbcr.Pixel(1, 4, y), 0.0f, 1e-6f) << "row " << y;
        EXPECT_NEAR(white.ycbcr.Pixel(2, 4, y), 0.0f, 1e-6f) << "row " << y;
    }
}

// With the pixel (1, 0, 0) the products of the second and third columns vanish, leaving 0.299,
// -0.169 and 0.5. A transposed matrix would give 0.299, 0.587 and 0.114 instead.
TEST(SerialTwist, RedTakesTheFirstColumnOfTheMatrix) {
    const Twisted red(255, 0, 0);
    for (int32_t y : {0, 102, 200}) {
        EXPECT_EQ(red.rgb.Pixel(0, 0, y), 1.0f);
        EXPECT_EQ(red.rgb.Pixel(1, 0, y), 0.0f);
        EXPECT_FLOAT_EQ(red.ycbcr.Pixel(0, 0, y), 0.299f);
        EXPECT_FLOAT_EQ(red.ycbcr.Pixel(1, 0, y), -0.169f);
        EXPECT_FLOAT_EQ(red.ycbcr.Pixel(2, 0, y), 0.5f);
    }
}

struct RefusedCase {
    std::string name;
    int32_t targetPlanes, colourPlanes, colourHeight, depthCode;
    uint8_t twist;
};

class SerialImportRefused : public ::testing::TestWithParam<RefusedCase> {};

// The twist of a one-plane target would read planes it does not have; an unknown depth code
// has no conversion. Both are refused before a sample is touched.
TEST_P(SerialImportRefused, BeforeAnySampleIsTouched) {
    const RefusedCase& c = GetParam();
    // The rows are built for a valid depth in every case; only the descriptor carries the case's
    // depth code, which may be one that has no sample size.
    HostRows in(6, 12, 3, Depth32, 0, 0x11);
    HostRows out(in);
    const HostImageDesc desc = host_rows::Describe(in, out, 3, 6, 12, c.depthCode);
    KeImage target(6, 12, c.targetPlanes);
    KeImage colour(6, c.colourHeight, c.colourPlanes);
    Fill(target, 0.5f);
    Fill(colour, 0.5f);
    EXPECT_THROW(PreSerial(&colour, &target, c.twist, &desc), std::invalid_argument);
    // Only the first pixel of each plane is compared, which is enough to notice an import that had
    // begun at the top row.
    for (const KeImage* image : {&target, &colour})
        for (int32_t p = 0; p < image->PlaneCount(); ++p)
            EXPECT_EQ(image->Pixel(p, 0, 0), 0.5f) << "plane " << p;
}

// The last three cases leave the twist off, so a two-plane target and an unknown depth code must
// be refused on their own account.
INSTANTIATE_TEST_SUITE_P(Cases, SerialImportRefused,
                         ::testing::Values(RefusedCase{"TwistOfOnePlane", 1, 3, 12, Depth8, 1},
                                           RefusedCase{"TwistIntoOnePlane", 3, 1, 12, Depth8, 1},
                                           RefusedCase{"TwistIntoFewerRows", 3, 3, 11, Depth8, 1},
                                           RefusedCase{"TwoPlanes", 2, 3, 12, Depth16, 0},
                                           RefusedCase{"DepthCode3", 3, 3, 12, 3, 0},
                                           RefusedCase{"DepthCodeNegative", 1, 1, 12, -1, 0}),
                         [](const auto& info) { return info.param.name; });

// A 16-bit image of four strips with the twist: every scratch plane and every view array
// failing in turn is reported as NO_MEMORY_ERROR with nothing left held.
TEST(SerialImportFailure, IsReportedAsNoMemory) {
    const HostRows in = Input(7, 203, 3, Depth16);
    HostRows out(7, 203, 3, Depth16, 0, 0);
    const HostImageDesc desc = host_rows::Describe(in, out, 3, 7, 203, Depth16);
    KeImage target(7, 203, 3);
    KeImage colour(7, 203, 3);
    // Runs the import once to count its allocations, then repeats it with the first, second and
    // each later one failing. This relies on every run making the same number; both images are
    // reused, as their contents do not matter here.
    const auto walk = [&](const char* what, void (*arm)(int64_t), int64_t (*counter)()) {
        const int64_t before = counter();
        PreSerial(&colour, &target, 1, &desc);
        const int64_t made = counter() - before;
        // A count of zero would skip the loop and let the test pass without failing anything.
        ASSERT_GT(made, 0) << what;
        for (int64_t n = 1; n <= made; ++n) {
            const int64_t live = kit::LiveAllocations();
            arm(n);
            EXPECT_THROW(PreSerial(&colour, &target, 1, &desc), NO_MEMORY_ERROR) << what << n;
            // Disarmed before the next check, so that a failure the run never reached cannot
            // strike a later allocation.
            arm(0);
            EXPECT_EQ(kit::LiveAllocations(), live) << what << n;
        }
    };
    // The two walks arm different failure hooks with their own counters, but both compare the
    // kit's count of live blocks.
    walk("scratch plane ", kit::FailAllocation, kit::AllocationsMade);
    walk("view array ", failing_new::FailAt, failing_new::Calls);
}

}  // namespace
