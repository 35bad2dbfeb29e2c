// The eight settings of a filter run, as the engine receives them.
#pragma once

#include <cstdint>

struct EnhanceParams {
    int32_t channelMode;  // CHAN: 1 luminance, 2 pass-through, 3 per channel
    int32_t radius;       // RADI
    int32_t intensity;    // INTS, percent
    float shadows;        // SHAD, percent
    float midtones;       // MIDT, percent
    float highlights;     // HIGH, percent
    uint8_t halo;         // HALO, 0 or 1
    uint8_t limit;        // LIMT, 0 or 1; stored, not read by the engine
};
