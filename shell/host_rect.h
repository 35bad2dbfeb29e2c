// The host's 16-bit rectangle: top, left, bottom, right.
#pragma once

#include <cstddef>
#include <cstdint>

struct HostRect {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};
static_assert(sizeof(HostRect) == 8, "four int16");
static_assert(offsetof(HostRect, bottom) == 4, "top, left, bottom, right");
