// The platform's millisecond clock.
#pragma once

#include <cstdint>

namespace platform {

// Milliseconds since the system started, in 32 bits: the count wraps to 0 after 2^32 ms.
uint32_t MillisecondsSinceStart();

}  // namespace platform
