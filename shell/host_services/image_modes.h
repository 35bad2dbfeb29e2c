// The host's image modes, numbered 0 to 17: their channel counts and colour spaces.
#pragma once

#include <cstdint>

// The number of channels of a mode; `fallback` for modes 7 and 14, which have no fixed count,
// and for numbers outside 0 to 17.
int32_t ModeChannelCount(int16_t mode, int32_t fallback);

// The colour-space code of a mode; -1 for a mode without one and for numbers outside 0 to 17.
int16_t ModeColorSpace(int16_t mode);
