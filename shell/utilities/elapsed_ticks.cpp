/*
 * Converts the platform's current millisecond count to ticks: 1000 ms gives 58.
 */
#include "shell/utilities/elapsed_ticks.h"

#include "platform/tick_count.h"

uint32_t ElapsedTicks() {
    return TicksFromMilliseconds(platform::MillisecondsSinceStart());
}
