/*
 * Checks the tables that map an image mode to its channel count and colour space. Each case runs
 * both lookups, and modes without a fixed count must return the caller's fallback.
 */
#include "shell/host_services/image_modes.h"

#include <gtest/gtest.h>

namespace {

// No mode in the table has five channels, so a 5 can only be the fallback.
constexpr int32_t kFallback = 5;

struct ModeCase {
    int16_t mode;
    int32_t channels;  // kFallback where the mode has no fixed count
    int16_t space;
};

class ImageModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ImageModes, ChannelsAndColorSpace) {
    const ModeCase& c = GetParam();
    EXPECT_EQ(ModeChannelCount(c.mode, kFallback), c.channels);
    EXPECT_EQ(ModeColorSpace(c.mode), c.space);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ImageModes,
    ::testing::Values(ModeCase{0, 1, -1}, ModeCase{1, 1, 4}, ModeCase{2, 3, -1}, ModeCase{3, 3, 0},
                      ModeCase{4, 4, 2}, ModeCase{5, 3, 5}, ModeCase{6, 3, 1},
                      ModeCase{7, kFallback, -1}, ModeCase{8, 1, 4}, ModeCase{9, 3, 3},
                      ModeCase{10, 1, 4}, ModeCase{11, 3, 0}, ModeCase{12, 3, 3},
                      ModeCase{13, 4, 2}, ModeCase{14, kFallback, -1}, ModeCase{15, 1, 4},
                      ModeCase{16, 3, 0}, ModeCase{17, 1, 4},
                      // Numbers the host does not use.
                      ModeCase{18, kFallback, -1}, ModeCase{-1, kFallback, -1},
                      ModeCase{INT16_MIN, kFallback, -1}, ModeCase{INT16_MAX, kFallback, -1}),
    [](const ::testing::TestParamInfo<ModeCase>& info) {
        // Named by position because test names can't contain a minus sign. Position and mode agree
        // up to 18; after that Mode19 is -1, Mode20 INT16_MIN and Mode21 INT16_MAX.
        return "Mode" + std::to_string(info.index);
    });

TEST(ImageModes, FallbackIsTheCallers) {
    // The fallback is returned as given, even when negative or 0, and mode 4 ignores it.
    EXPECT_EQ(ModeChannelCount(7, -3), -3);
    EXPECT_EQ(ModeChannelCount(14, 0), 0);
    EXPECT_EQ(ModeChannelCount(4, 0), 4);
}

}  // namespace
