// A coarse clock: ticks of 17 ms since the system started.
#pragma once

#include <cstdint>

// The platform's 32-bit millisecond count divided by 17, truncated: 0 to (2^32 - 1) / 17, back to
// 0 when the millisecond count wraps.
uint32_t ElapsedTicks();

// The tick of a millisecond count.
constexpr uint32_t TicksFromMilliseconds(uint32_t milliseconds) {
    return milliseconds / 17u;
}
