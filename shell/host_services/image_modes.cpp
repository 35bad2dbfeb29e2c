/*
 * Answers questions about an image mode from two parallel tables indexed by the mode number, after
 * a range test that keeps other numbers from reading outside them.
 */
#include "shell/host_services/image_modes.h"

namespace {

constexpr int kModes = 18;
// Zero can serve as the marker because no mode in the table has zero channels.
constexpr int16_t kNoFixedCount = 0;  // modes 7 and 14 take the caller's fallback

constexpr int16_t kChannelCount[kModes] = {
    1, 1, 3, 3, 4, 3, 3, kNoFixedCount, 1, 3, 1, 3, 3, 4, kNoFixedCount, 1, 3, 1};
constexpr int16_t kColorSpace[kModes] = {-1, 4, -1, 0, 2, 5, 1, -1, 4, 3, 4, 0, 3, 2, -1, 4, 0, 4};

bool KnownMode(int16_t mode) {
    return mode >= 0 && mode < kModes;
}

}  // namespace

int32_t ModeChannelCount(int16_t mode, int32_t fallback) {
    if (!KnownMode(mode) || kChannelCount[mode] == kNoFixedCount) return fallback;
    return kChannelCount[mode];
}

int16_t ModeColorSpace(int16_t mode) {
    return KnownMode(mode) ? kColorSpace[mode] : -1;
}
