// The millisecond clock from the Win32 tick count.
#include "platform/tick_count.h"

#include <windows.h>

namespace platform {

uint32_t MillisecondsSinceStart() {
    return GetTickCount();
}

}  // namespace platform
