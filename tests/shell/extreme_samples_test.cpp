// A 32-bit document with one sample that is not a number or lies beyond the engine's bound,
// through whole passes of the module: the picture is the one the sample's defined value gives,
// every sample finite, and the bytes are the same from the Linux and the Windows module.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <tuple>

#include "tests/engine/bad_samples.h"
#include "tests/shell/module_host.h"
#include "tools/test_image.h"

namespace shelltest {
namespace {

using bad_samples::BadSample;
using bad_samples::kBadSamples;
using host::HostImage;

struct PassSettings {
    const char* name;
    host::Descriptor offered;
};

void PrintTo(const PassSettings& c, std::ostream* os) {
    *os << c.name;
}

const PassSettings kPasses[] = {
    {"LuminanceHalo", {host::IntegerValue(kRadi, 10)}},
    {"LuminanceTonal",
     {host::IntegerValue(kRadi, 3), host::BooleanValue(kHalo, 0), host::FloatValue(kShad, 30.0),
      host::FloatValue(kMidt, 60.0), host::FloatValue(kHigh, 20.0)}},
    {"PerChannelHalo", {host::IntegerValue(kChan, 3), host::IntegerValue(kRadi, 4)}},
};

// The built-in photograph, 64 x 48 float RGB, with `value` as plane 1 of pixel (20, 17).
HostImage Document(float value) {
    HostImage image = host::MakeTestImage(64, 48, 3, 32);
    std::memcpy(image.Row(17) + 20 * image.PixelBytes() + image.SampleBytes(), &value, 4);
    return image;
}

HostImage Pass(const HostImage& document, const PassSettings& settings) {
    host::TestHost h{VEXA_MODULE_PATH};
    h.SetImage(document);
    h.Scripting().Offer(settings.offered);
    EXPECT_EQ(h.RunPass(), 0);
    return h.Image();
}

int32_t NotFinite(const HostImage& image) {
    int32_t count = 0;
    for (size_t i = 0; i < image.samples.size(); i += 4) {
        float v = 0.0f;
        std::memcpy(&v, &image.samples[i], 4);
        count += !std::isfinite(v);
    }
    return count;
}

class ExtremeSample : public ::testing::TestWithParam<std::tuple<PassSettings, BadSample>> {};

TEST_P(ExtremeSample, GivesThePictureOfItsDefinedValueAllFinite) {
    const auto& [settings, bad] = GetParam();
    const HostImage got = Pass(Document(bad.value), settings);
    const HostImage expected = Pass(Document(bad.readAs), settings);
    EXPECT_EQ(NotFinite(got), 0);
    EXPECT_TRUE(got.samples == expected.samples);
}

INSTANTIATE_TEST_SUITE_P(
    Passes, ExtremeSample,
    ::testing::Combine(::testing::ValuesIn(kPasses), ::testing::ValuesIn(kBadSamples)),
    [](const ::testing::TestParamInfo<std::tuple<PassSettings, BadSample>>& info) {
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

// FNV-1a over the pictures of every pass and bad sample, in table order. The value was taken
// from the Linux module; the Windows module's tests check the same value.
TEST(ExtremeSample, PicturesAreTheSameBytesOnEveryBuild) {
    uint64_t digest = 14695981039346656037ull;
    for (const PassSettings& settings : kPasses)
        for (const BadSample& bad : kBadSamples)
            for (uint8_t b : Pass(Document(bad.value), settings).samples)
                digest = (digest ^ b) * 1099511628211ull;
    EXPECT_EQ(digest, 14828037884829170487ull);
}

}  // namespace
}  // namespace shelltest
