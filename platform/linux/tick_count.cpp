// The millisecond clock from the boot-time clock, which counts from system start and keeps
// counting during suspend, as the Windows tick count does.
#include "platform/tick_count.h"

#include <time.h>

namespace platform {

uint32_t MillisecondsSinceStart() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const uint64_t ms =
        static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);  // wraps as the 32-bit tick count does
}

}  // namespace platform
