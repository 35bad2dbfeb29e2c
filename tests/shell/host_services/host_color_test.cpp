/*
 * Checks copying, setting and converting four-component host colours between 8-bit and 16-bit
 * values. The copy and both conversions share one signature, so a single parameterised suite runs
 * each through the same value, in-place and null checks. The plain tests cover the round trip and
 * the setter.
 */
#include "shell/host_services/host_color.h"

#include <gtest/gtest.h>

namespace {

using Conversion = int16_t (*)(HostColor*, const HostColor*);

struct ColorCase {
    const char* name;
    Conversion convert;
    HostColor source, result;
};

class HostColorConversion : public ::testing::TestWithParam<ColorCase> {};

TEST_P(HostColorConversion, EachComponent) {
    const ColorCase& c = GetParam();
    HostColor out{{1, 2, 3, 4}};
    EXPECT_EQ(c.convert(&out, &c.source), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(out.components[i], c.result.components[i]) << i;
    // In place: the source is read whole before it is written.
    HostColor same = c.source;
    EXPECT_EQ(c.convert(&same, &same), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(same.components[i], c.result.components[i]) << i;
}

TEST_P(HostColorConversion, NullColorIsAMissingArgument) {
    const ColorCase& c = GetParam();
    HostColor out{{1, 2, 3, 4}};
    EXPECT_EQ(c.convert(nullptr, &c.source), -1715);
    EXPECT_EQ(c.convert(&out, nullptr), -1715);
    // A rejected call must not have started writing; component 0 still has its initial 1.
    EXPECT_EQ(out.components[0], 1);
}

// Going to 8 bits keeps the high byte without rounding: 511 / 256 gives 1. Going to 16 bits moves
// the low byte up and drops the rest: 0x1234 becomes 0x3400, and 257 becomes 256.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostColorConversion,
    ::testing::Values(
        ColorCase{"Copy", CopyHostColor, {{65535, 32768, 255, 0}}, {{65535, 32768, 255, 0}}},
        ColorCase{"SixteenTo8", HostColor16To8, {{65535, 32768, 255, 0}}, {{255, 128, 0, 0}}},
        ColorCase{
            "SixteenTo8Truncates", HostColor16To8, {{511, 256, 65280, 257}}, {{1, 1, 255, 1}}},
        ColorCase{"EightTo16", HostColor8To16, {{255, 128, 1, 0}}, {{65280, 32768, 256, 0}}},
        ColorCase{"EightTo16DropsHighBits",
                  HostColor8To16,
                  {{256, 257, 65535, 0x1234}},
                  {{0, 256, 65280, 0x3400}}}),
    [](const ::testing::TestParamInfo<ColorCase>& info) { return info.param.name; });

TEST(HostColor, RoundTripOf8BitValuesIsExact) {
    for (uint16_t v = 0; v < 256; ++v) {
        HostColor color{}, wide{}, back{};
        // Every component stays within 0 to 255, the range in which widening loses nothing; 256
        // would come back as 0.
        ASSERT_EQ(SetHostColor(&color, v, 255 - v, v / 2, 0), 0);
        HostColor8To16(&wide, &color);
        HostColor16To8(&back, &wide);
        for (int i = 0; i < 4; ++i)
            ASSERT_EQ(back.components[i], color.components[i]) << v;
    }
}

TEST(HostColor, SetStoresInOrder) {
    HostColor color{};
    EXPECT_EQ(SetHostColor(&color, 10, 20, 30, 65535), 0);
    EXPECT_EQ(color.components[0], 10);
    EXPECT_EQ(color.components[1], 20);
    EXPECT_EQ(color.components[2], 30);
    EXPECT_EQ(color.components[3], 65535);
    EXPECT_EQ(SetHostColor(nullptr, 1, 2, 3, 4), -1715);
}

}  // namespace
