// Host float samples that are not numbers or lie beyond the engine's bound of 2^24: every import
// path reads each as its defined value (NaN as 0, beyond the bound as the bound with its sign)
// and keeps the bits of every other sample; a run with one of them is the run with its defined
// value in its place, all finite; and documents built from the bound stay finite at the extreme
// settings.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>

#include "engine/exchange.h"
#include "engine/host_image_io.h"
#include "engine/pre_serial.h"
#include "engine/process_image.h"
#include "tests/engine/bad_samples.h"
#include "tests/engine/host_rows.h"

namespace {

using host_rows::HostRows;

using bad_samples::BadSample;
using bad_samples::kBadSamples;
using bad_samples::kBound;
using bad_samples::kInf;
using bad_samples::SameBits;

std::string CaseName(const BadSample& c) {
    return c.name;
}

// Samples within the bound that must keep their bits, at the start of every document.
const float kKept[] = {-0.0f, FLT_TRUE_MIN, -FLT_MIN, 1e4f,
                       -1e4f, -kBound,      kBound,   std::nextafter(-kBound, 0.0f)};
constexpr int32_t kKeptCount = sizeof kKept / sizeof kKept[0];

// Float host rows of ordinary samples, the kept ones first, and `bad` at sample index `at`.
HostRows Document(int32_t width, int32_t height, int32_t channels, int32_t at, float bad) {
    HostRows rows(width, height, channels, Depth32, 8, 0x5A);
    const int32_t count = width * height * channels;
    host_rows::FillSamples(rows, count, Depth32);
    for (int32_t i = 0; i < kKeptCount; ++i)
        std::memcpy(rows.Sample(i, Depth32), &kKept[i], 4);
    std::memcpy(rows.Sample(at, Depth32), &bad, 4);
    return rows;
}

enum class ImportPath { Pre, PreSerial, PreSerialTwist, WholeImage };

struct PathCase {
    const char* name;
    ImportPath path;
    int32_t planes;
};

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

std::unique_ptr<KeImage> Import(const PathCase& c, const HostImageDesc& desc) {
    if (c.path == ImportPath::WholeImage) return std::unique_ptr<KeImage>(ImportHostImage(&desc));
    auto image = std::make_unique<KeImage>(desc.width, desc.height, c.planes);
    if (c.path == ImportPath::Pre) {
        Pre(image.get(), 0, &desc);
    } else {
        KeImage colour(desc.width, desc.height, 3);
        PreSerial(&colour, image.get(), c.path == ImportPath::PreSerialTwist ? 1 : 0, &desc);
    }
    return image;
}

class ImportedSample : public ::testing::TestWithParam<std::tuple<PathCase, BadSample>> {};

// 205 rows: four strips of slices; the bad sample is the last one of the image, in the last row
// of the last slice and the last plane.
TEST_P(ImportedSample, IsItsDefinedValueAndEveryOtherKeepsItsBits) {
    const auto& [path, bad] = GetParam();
    constexpr int32_t kWidth = 23, kHeight = 205;
    const int32_t at = kHeight * kWidth * path.planes - 1;
    HostRows in = Document(kWidth, kHeight, path.planes, at, bad.value);
    HostRows out(kWidth, kHeight, path.planes, Depth32, 0, 0);
    const HostImageDesc desc = host_rows::Describe(in, out, path.planes, kWidth, kHeight, Depth32);
    const std::unique_ptr<KeImage> image = Import(path, desc);

    int32_t wrong = 0;
    for (int32_t i = 0; i < kWidth * kHeight * path.planes; ++i) {
        float host = 0.0f;
        std::memcpy(&host, in.Sample(i, Depth32), 4);
        const int32_t pixel = i / path.planes;
        const float got = image->Pixel(i % path.planes, pixel % kWidth, pixel / kWidth);
        const float expected = i == at ? bad.readAs : host;
        wrong += !SameBits(got, expected);
    }
    EXPECT_EQ(wrong, 0);
    const int32_t pixel = at / path.planes;
    EXPECT_TRUE(
        SameBits(image->Pixel(at % path.planes, pixel % kWidth, pixel / kWidth), bad.readAs));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ImportedSample,
    ::testing::Combine(::testing::Values(PathCase{"PreGrey", ImportPath::Pre, 1},
                                         PathCase{"PreColour", ImportPath::Pre, 3},
                                         PathCase{"PreSerialGrey", ImportPath::PreSerial, 1},
                                         PathCase{"PreSerialTwist", ImportPath::PreSerialTwist, 3},
                                         PathCase{"WholeImageGrey", ImportPath::WholeImage, 1},
                                         PathCase{"WholeImageColour", ImportPath::WholeImage, 3}),
                       ::testing::ValuesIn(kBadSamples)),
    [](const ::testing::TestParamInfo<std::tuple<PathCase, BadSample>>& info) {
        return std::string(std::get<0>(info.param).name) + CaseName(std::get<1>(info.param));
    });

// The YCbCr copy of the serial import is made from the samples as read.
TEST(ImportedSample, SerialYCbCrCopyIsMadeFromTheDefinedValues) {
    for (const BadSample& bad : kBadSamples) {
        SCOPED_TRACE(bad.name);
        const HostRows in = Document(9, 12, 3, 40, bad.value);
        const HostRows defined = Document(9, 12, 3, 40, bad.readAs);
        HostRows out(9, 12, 3, Depth32, 0, 0);
        KeImage target(9, 12, 3), colour(9, 12, 3), definedTarget(9, 12, 3),
            definedColour(9, 12, 3);
        HostImageDesc desc = host_rows::Describe(in, out, 3, 9, 12, Depth32);
        PreSerial(&colour, &target, 1, &desc);
        desc = host_rows::Describe(defined, out, 3, 9, 12, Depth32);
        PreSerial(&definedColour, &definedTarget, 1, &desc);
        int32_t wrong = 0;
        for (int32_t c = 0; c < 3; ++c)
            for (int32_t y = 0; y < 12; ++y)
                for (int32_t x = 0; x < 9; ++x)
                    wrong += !SameBits(colour.Pixel(c, x, y), definedColour.Pixel(c, x, y)) ||
                             !std::isfinite(colour.Pixel(c, x, y));
        EXPECT_EQ(wrong, 0);
    }
}

struct RunCase {
    const char* name;
    int32_t planes;
    EnhanceParams params;
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

// CHAN, RADI, INTS, SHAD, MIDT, HIGH, HALO, LIMT.
const RunCase kRuns[] = {
    {"LuminanceHalo", 3, {1, 5, 75, 0.0f, 0.0f, 0.0f, 1, 0}},
    {"LuminanceTonal", 3, {1, 3, 100, 30.0f, 60.0f, 20.0f, 0, 0}},
    {"LuminanceTonalHalo", 3, {1, 9, 60, 100.0f, 0.0f, 50.0f, 1, 0}},
    {"PerChannelHalo", 3, {3, 2, 75, 0.0f, 0.0f, 0.0f, 1, 0}},
    {"PerChannel", 3, {3, 8, 100, 0.0f, 0.0f, 0.0f, 0, 0}},
    {"GreyHalo", 1, {1, 4, 75, 0.0f, 0.0f, 0.0f, 1, 0}},
    {"PassThrough", 3, {2, 1, 75, 0.0f, 0.0f, 0.0f, 1, 0}},
};

// The float output of a run of the engine over the host rows.
std::vector<float> RunEngine(const HostRows& in, int32_t width, int32_t height, const RunCase& c) {
    HostRows out(width, height, c.planes, Depth32, 0, 0);
    const HostImageDesc desc = host_rows::Describe(in, out, c.planes, width, height, Depth32);
    ProcessImage(desc, c.params);
    std::vector<float> samples(out.bytes.size() / 4);
    std::memcpy(samples.data(), out.bytes.data(), out.bytes.size());
    return samples;
}

class EngineRun : public ::testing::TestWithParam<std::tuple<RunCase, BadSample>> {};

TEST_P(EngineRun, WithABadSampleIsTheRunWithItsDefinedValueAllFinite) {
    const auto& [run, bad] = GetParam();
    constexpr int32_t kWidth = 64, kHeight = 48;
    const int32_t at = (17 * kWidth + 20) * run.planes + run.planes - 1;
    const std::vector<float> got =
        RunEngine(Document(kWidth, kHeight, run.planes, at, bad.value), kWidth, kHeight, run);
    const std::vector<float> expected =
        RunEngine(Document(kWidth, kHeight, run.planes, at, bad.readAs), kWidth, kHeight, run);
    int32_t notFinite = 0;
    for (float v : got)
        notFinite += !std::isfinite(v);
    EXPECT_EQ(notFinite, 0);
    EXPECT_EQ(std::memcmp(got.data(), expected.data(), got.size() * 4), 0);
}

INSTANTIATE_TEST_SUITE_P(Settings, EngineRun,
                         ::testing::Combine(::testing::ValuesIn(kRuns),
                                            ::testing::ValuesIn(kBadSamples)),
                         [](const ::testing::TestParamInfo<std::tuple<RunCase, BadSample>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    CaseName(std::get<1>(info.param));
                         });

// Documents of samples at the bound where the auto levels and both overlays are largest: a
// bright and a dark pixel side by side, a bright half and a dark half, bars, all on grey.
struct ExtremeDocument {
    const char* name;
    float (*sample)(int32_t x, int32_t y);
};

void PrintTo(const ExtremeDocument& c, std::ostream* os) {
    *os << c.name;
}

const ExtremeDocument kExtremes[] = {
    {"Pair",
     [](int32_t x, int32_t y) {
         return y == 20 && (x == 20 || x == 21) ? (x == 20 ? kInf : -kInf) : 0.5f;
     }},
    {"Halves", [](int32_t x, int32_t) { return x < 20 ? kBound : -kBound; }},
    {"Bars", [](int32_t x, int32_t) { return (x / 8) % 2 ? kBound : -kBound; }},
    {"Dots",
     [](int32_t x, int32_t y) {
         return x % 7 == 0 && y % 7 == 0 ? kBound : x % 7 == 3 && y % 7 == 3 ? -kBound : 0.0f;
     }},
};

HostRows ExtremeRows(const ExtremeDocument& d, int32_t width, int32_t height, int32_t channels) {
    HostRows rows(width, height, channels, Depth32, 0, 0);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            for (int32_t c = 0; c < channels; ++c) {
                const float v = d.sample(x, y);
                std::memcpy(rows.Sample((y * width + x) * channels + c, Depth32), &v, 4);
            }
    return rows;
}

class ExtremeRun : public ::testing::TestWithParam<ExtremeDocument> {};

// Every intensity the settings can carry, both modes, with and without halo and tonal
// weighting, at small and larger radii.
TEST_P(ExtremeRun, StaysFiniteAtEverySetting) {
    const ExtremeDocument& d = GetParam();
    for (int32_t intensity : {INT_MAX, INT_MIN, 100})
        for (int32_t channelMode : {1, 3})
            for (int32_t radius : {1, 3, 10})
                for (uint8_t halo : {0, 1})
                    for (float tonal : {0.0f, 100.0f}) {
                        const RunCase c{
                            "", 3, {channelMode, radius, intensity, tonal, 0.0f, 50.0f, halo, 0}};
                        const std::vector<float> out =
                            RunEngine(ExtremeRows(d, 48, 40, 3), 48, 40, c);
                        int32_t notFinite = 0;
                        for (float v : out)
                            notFinite += !std::isfinite(v);
                        EXPECT_EQ(notFinite, 0)
                            << "INTS " << intensity << " CHAN " << channelMode << " RADI " << radius
                            << " HALO " << int(halo) << " tonal " << tonal;
                    }
}

INSTANTIATE_TEST_SUITE_P(Documents, ExtremeRun, ::testing::ValuesIn(kExtremes),
                         [](const ::testing::TestParamInfo<ExtremeDocument>& info) {
                             return std::string(info.param.name);
                         });

// A short side above 500 pixels smooths the extremes of radius 8 (sigma 5.6) and the high passes
// through a reduced copy.
TEST(ExtremeRun, StaysFiniteOnTheReducedBlurPath) {
    for (int32_t intensity : {INT_MAX, INT_MIN}) {
        const RunCase c{"", 1, {1, 8, intensity, 0.0f, 0.0f, 0.0f, 1, 0}};
        const std::vector<float> out =
            RunEngine(ExtremeRows(kExtremes[2], 502, 501, 1), 502, 501, c);
        int32_t notFinite = 0;
        for (float v : out)
            notFinite += !std::isfinite(v);
        EXPECT_EQ(notFinite, 0) << intensity;
    }
}

}  // namespace
