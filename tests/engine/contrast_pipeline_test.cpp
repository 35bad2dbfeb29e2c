/*
 * Checks ContrastPipeline in three ways: against a double-precision reference model within a
 * tolerance, against the core's own LocalContrast, and against other pipeline runs bit for bit.
 * Tests load a synthetic image into a KeImage, describe the options with With, and let RunPipeline
 * copy them into a pipeline that changes the image in place. Because the input is overwritten, a
 * test that needs the original loads it twice, copies it first or keeps the source image. The
 * OpenMP thread count is process-wide state that one test changes and puts back.
 */
#include "engine/contrast_pipeline.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "image/KeImage.h"
#include "tests/engine/reference_model.h"
#include "tests/engine/test_images.h"

namespace {

using namespace testing_images;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The defaults describe a plain per-channel run; With replaces every field except radius, so its
// callers work at radius 2 unless they set it afterwards.
struct Settings {
    int32_t channelMode = 3;
    int32_t radius = 2;
    int32_t intensity = 75;
    float shadows = 0, midtones = 0, highlights = 0;
    bool halo = true;
};

// Gives the model the same options as the pipeline, so a field added to Settings has to be passed
// on both here and in RunPipeline.
EnhanceParams ToParams(const Settings& s) {
    return EnhanceParams{
        s.channelMode,           s.radius, s.intensity, s.shadows, s.midtones, s.highlights,
        uint8_t(s.halo ? 1 : 0), 0};
}

// Only 1 selects luminance; every other number falls to per channel. Tests that need a mode
// outside these two pass it to RunPipeline directly.
ContrastMode ModeOf(int32_t channelMode) {
    return channelMode == 1 ? ContrastMode::Luminance : ContrastMode::PerChannel;
}

// Takes the mode apart from the settings, so s.channelMode is ignored here and a test can pass a
// value that names no mode.
void RunPipeline(KeImage& image, const Settings& s, ContrastMode mode) {
    ContrastPipeline pipeline{};
    pipeline.image = &image;
    pipeline.mode = mode;
    pipeline.radius = s.radius;
    pipeline.intensity = s.intensity;
    pipeline.shadows = s.shadows;
    pipeline.midtones = s.midtones;
    pipeline.highlights = s.highlights;
    // The percentage as a factor: 75 gives about 0.75 and -50 about -0.5. The integer is passed on
    // as well, so the two must agree.
    pipeline.amount = static_cast<float>(s.intensity) * 0.01f;
    pipeline.halo = s.halo;
    pipeline.Run();
}

void RunPipeline(KeImage& image, const Settings& s) {
    RunPipeline(image, s, ModeOf(s.channelMode));
}

struct ModeCase {
    const char* name;
    int32_t planes;
    Settings settings;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in messages
// instead of the raw bytes of the struct.
void PrintTo(const ModeCase& mc, std::ostream* os) {
    *os << mc.name;
}

class Modes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(Modes, MatchTheModel) {
    const ModeCase& mc = GetParam();
    // An odd-sized image with unequal sides, so a mix-up of width and height would show.
    const reference::Image source = Synthetic(27, 19, mc.planes, 12);
    KeImage image;
    Load(source, image);
    RunPipeline(image, mc.settings);
    const reference::Image expected = reference::Enhance(source, ToParams(mc.settings));
    // The pipeline computes in float and the model holds doubles, so the results can only agree to
    // a tolerance, not bit for bit.
    EXPECT_LT(MaxDifference(Read(image), expected), 5e-5);
}

Settings With(int32_t channelMode, int32_t intensity, float shadows = 0, float midtones = 0,
              float highlights = 0, bool halo = true) {
    Settings s;
    s.channelMode = channelMode;
    s.intensity = intensity;
    s.shadows = shadows;
    s.midtones = midtones;
    s.highlights = highlights;
    s.halo = halo;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Settings, Modes,
    ::testing::Values(ModeCase{"PerChannel", 3, With(3, 75)},
                      ModeCase{"PerChannelFull", 3, With(3, 100, 0, 0, 0, false)},
                      ModeCase{"PerChannelDouble", 3, With(3, 200)},
                      ModeCase{"PerChannelNegative", 1, With(3, -50)},
                      ModeCase{"Luminance", 3, With(1, 75)},
                      ModeCase{"LuminanceFull", 3, With(1, 100, 0, 0, 0, false)},
                      ModeCase{"LuminanceShadows", 3, With(1, 100, 100)},
                      ModeCase{"LuminanceTones", 3, With(1, 60, 30, -20, 150)},
                      ModeCase{"LuminanceOnePlane", 1, With(1, 80, 0, 50, 0)},
                      ModeCase{"LuminanceTwoPlanes", 2, With(1, 90, 40, 0, 0)},
                      ModeCase{"PerChannelTwoPlanes", 2, With(3, 90)}),
    [](const auto& info) { return std::string(info.param.name); });

// INTS 0 returns the image as it was in both modes; radius 0 still fails in the core.
TEST(ContrastPipeline, ZeroIntensityKeepsTheImageButStillRunsTheCore) {
    for (int32_t channelMode : {1, 3}) {
        KeImage image, original;
        Load(Synthetic(14, 9, 3, 1), image);
        original.CopyFrom(image);
        // The shadows value of 20 turns the tonal weighting on, so the zero amount is tested
        // together with weights.
        Settings s = With(channelMode, 0, 20, 0, 0);
        RunPipeline(image, s);
        EXPECT_TRUE(SameBits(image, original)) << "mode " << channelMode;
        // Radius 0 makes the core throw, which proves that zero intensity does not skip it.
        s.radius = 0;
        EXPECT_THROW(RunPipeline(image, s), IppStatus) << "mode " << channelMode;
    }
}

// k = 1 exactly: each plane becomes its local-contrast form.
TEST(ContrastPipeline, FullIntensityPerChannelGivesTheCoreResult) {
    KeImage image, expected;
    Load(Synthetic(18, 11, 3, 2), image);
    expected.AllocateLike(image);
    for (int32_t c = 0; c < 3; ++c) {
        // Channel gives a view of the plane, not a copy: what LocalContrast writes to target lands
        // in expected. Radius 2 and halo true must match the defaults that With uses below.
        KeImage target = expected.Channel(c);
        target.LocalContrast(image.Channel(c), 2, true);
    }
    RunPipeline(image, With(3, 100));
    EXPECT_TRUE(SameBits(image, expected));
}

// SHAD 100 keeps pixels of luminance Y = 0, gives the full change from Y = 0.5 on, and 2Y of it
// in between.
TEST(ContrastPipeline, FullShadowsScaleTheChangeByTwiceTheLuminance) {
    const reference::Image source = Synthetic(25, 17, 3, 8);
    KeImage plain, shaded;
    Load(source, plain);
    Load(source, shaded);
    RunPipeline(plain, With(1, 100));
    RunPipeline(shaded, With(1, 100, 100));
    const reference::Image before = source, full = Read(plain), weighted = Read(shaded);
    for (size_t i = 0; i < before[0].v.size(); ++i) {
        // The luminance that the weights are based on: a quarter red, half green and a quarter
        // blue.
        const double y = 0.25 * before[0].v[i] + 0.5 * before[1].v[i] + 0.25 * before[2].v[i];
        // For example, Y = 0.2 lets 0.4 of the change through, and Y = 0.7 is capped at the full
        // change.
        const double share = std::fmin(2 * y, 1.0);
        for (int32_t c = 0; c < 3; ++c) {
            const double change = full[c].v[i] - before[c].v[i];
            ASSERT_NEAR(weighted[c].v[i] - before[c].v[i], share * change, 2e-5) << i;
        }
    }
}

// A tonal percentage that is not a number turns the weighting on and weighs as 0: with all three
// NaN every weight is 1, which gives the unweighted picture.
TEST(ContrastPipeline, NaNTonalPercentagesWeighAsZero) {
    KeImage weighted, unweighted;
    Load(Synthetic(10, 8, 3, 3), weighted);
    Load(Synthetic(10, 8, 3, 3), unweighted);
    RunPipeline(weighted, With(1, 50, kNaN, kNaN, kNaN));
    RunPipeline(unweighted, With(1, 50));
    EXPECT_TRUE(SameBits(weighted, unweighted));
}

// The same change goes to all three planes.
TEST(ContrastPipeline, GreyStaysGreyInLuminanceMode) {
    reference::Image grey = Synthetic(21, 13, 1, 4);
    // Three copies of one plane, so the luminance equals the grey value up to rounding.
    grey = {grey[0], grey[0], grey[0]};
    KeImage image;
    Load(grey, image);
    RunPipeline(image, With(1, 120, 10, 20, 30));
    for (int32_t y = 0; y < 13; ++y)
        for (int32_t x = 0; x < 21; ++x) {
            // Exact comparison is intended: equal samples that receive the same change must end
            // with equal bits, whatever the rounding.
            ASSERT_EQ(image.Pixel(1, x, y), image.Pixel(0, x, y));
            ASSERT_EQ(image.Pixel(2, x, y), image.Pixel(0, x, y));
        }
}

// A one-plane image in luminance mode is its own luminance: for samples whose luminance sum is
// exact (host 16-bit values), it gets the very bits of plane 0 of three equal planes.
TEST(ContrastPipeline, OnePlaneLuminanceEqualsThreeEqualPlanes) {
    reference::Image grey = Synthetic(23, 15, 1, 6);
    // Multiples of 1/32768 have so few significant bits that their quarters and halves add up in
    // float without rounding. Unrounded samples could give a luminance one bit off the plane, and
    // the bit comparison would fail.
    for (double& v : grey[0].v)
        v = std::round(v * 32768) / 32768;
    KeImage one, three;
    Load(grey, one);
    Load({grey[0], grey[0], grey[0]}, three);
    const Settings s = With(1, 70, 25, 0, 60);
    RunPipeline(one, s);
    RunPipeline(three, s);
    KeImage plane0 = three.Channel(0);
    EXPECT_TRUE(SameBits(one, plane0));
}

// Planes 0 to 2 are red, green and blue also when more planes follow; those keep their values.
TEST(ContrastPipeline, LuminanceModeBeyondThreePlanesChangesOnlyTheColourPlanes) {
    const reference::Image source = Synthetic(19, 14, 5, 9);
    KeImage five, three, original;
    Load(source, five);
    // The same first three planes on their own, as the expected result for the larger image.
    Load({source[0], source[1], source[2]}, three);
    original.CopyFrom(five);
    const Settings s = With(1, 80, 20, 0, 40);
    RunPipeline(five, s);
    RunPipeline(three, s);
    for (int32_t c = 0; c < 3; ++c)
        EXPECT_TRUE(SameBits(five.Channel(c), three.Channel(c))) << "plane " << c;
    for (int32_t c = 3; c < 5; ++c)
        EXPECT_TRUE(SameBits(five.Channel(c), original.Channel(c))) << "plane " << c;
}

// PassThrough and values that name no mode leave the image as it is; 0 runs per channel.
TEST(ContrastPipeline, ModesOtherThanTheTwoLeaveTheImage) {
    // The braces convert the raw integer to the enum, so values without an enumerator can be
    // passed as well.
    for (int32_t mode : {5, 2, 7, -1}) {
        KeImage image, original;
        Load(Synthetic(9, 7, 3, 2), image);
        original.CopyFrom(image);
        RunPipeline(image, With(3, 100), ContrastMode{mode});
        EXPECT_TRUE(SameBits(image, original)) << "mode " << mode;
    }
    KeImage zero, perChannel;
    Load(Synthetic(9, 7, 3, 2), zero);
    Load(Synthetic(9, 7, 3, 2), perChannel);
    RunPipeline(zero, With(3, 100), ContrastMode{0});
    RunPipeline(perChannel, With(3, 100), ContrastMode::PerChannel);
    EXPECT_TRUE(SameBits(zero, perChannel));
}

TEST(ContrastPipeline, ResultDoesNotDependOnTheThreadCount) {
    for (int32_t channelMode : {1, 3}) {
        KeImage many, single;
        Load(Synthetic(41, 37, 3, 9), many);
        Load(Synthetic(41, 37, 3, 9), single);
        const Settings s = With(channelMode, 80, 10, 0, 0);
        RunPipeline(many, s);
        // Saved and set back after the run, because the count would otherwise stay at 1 for every
        // later test in the process.
        const int threads = omp_get_max_threads();
        omp_set_num_threads(1);
        RunPipeline(single, s);
        omp_set_num_threads(threads);
        EXPECT_TRUE(SameBits(many, single)) << "mode " << channelMode;
    }
}

}  // namespace
