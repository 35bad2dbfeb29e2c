// Colours in the host's four-component 16-bit form, and their 8-bit and 16-bit conversions.
// Statuses: 0, or -1715 for a null colour.
#pragma once

#include <cstddef>
#include <cstdint>

struct HostColor {
    uint16_t components[4];  // read as unsigned by the conversions
};
static_assert(sizeof(HostColor) == 8, "four 16-bit components at offsets 0, 2, 4, 6");

int16_t SetHostColor(HostColor* color, uint16_t c0, uint16_t c1, uint16_t c2, uint16_t c3);
int16_t CopyHostColor(HostColor* destination, const HostColor* source);

// Each component shifted right by 8, without rounding: 0 to 65535 gives 0 to 255.
int16_t HostColor16To8(HostColor* destination, const HostColor* source);
// Each component shifted left by 8, keeping the low 16 bits: 255 gives 65280, 256 gives 0.
int16_t HostColor8To16(HostColor* destination, const HostColor* source);
