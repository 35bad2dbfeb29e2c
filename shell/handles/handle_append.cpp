// Appending and copying handle contents.
#include "shell/handles/handle_append.h"

#include <cstring>

#include "shell/handles/locked_handle.h"
#include "shell/host_result.h"

int16_t HandleAppend(const HandleServices* services, HostHandle* target, HostHandle source) {
    const int32_t n = HandleByteCount(services, source);
    // Tested before the slot, so an empty source gives 0 even when target is null.
    if (n == 0) return kResultOk;
    if (target == nullptr) return kResultBadParameter;
    int32_t p = 0;
    if (*target != nullptr) {
        p = HandleByteCount(services, *target);
        // Written as a subtraction because p + n itself could overflow.
        if (p > INT32_MAX - n) return kResultOk;  // no handle holds 2 GiB
        HandleSetSize(services, *target, p + n);
    } else {
        *target = HandleNew(services, n);
        // The slot stays null although the result is 0; callers must look at the slot.
        if (*target == nullptr) return kResultOk;
    }
    // Locked only after the resize, which may have moved the data.
    LockedHandle to(services, *target, true);
    LockedHandle from(services, source, true);
    // The size check catches a failed resize: adding 4 bytes to 10 needs 14.
    if (to.Data() != nullptr && from.Data() != nullptr &&
        HandleByteCount(services, *target) >= p + n)
        std::memcpy(to.Data() + p, from.Data(), static_cast<size_t>(n));
    return kResultOk;
}

int16_t HandleCopyNew(const HandleServices* services, HostHandle* target, HostHandle source) {
    if (target == nullptr || *target != nullptr) return kResultBadParameter;
    return HandleAppend(services, target, source);
}
