// The handle layer: host operations when the table passes its test, the fallback otherwise.
#include "shell/handle_services.h"

#include "shell/fallback_handle.h"

bool HandleServicesUsable(const HandleServices* services, bool* newer) {
    if (services == nullptr || services->version <= 0) return false;
    if (services->version >= 2) {
        // The flag is only ever raised, so the caller must clear it beforehand.
        if (newer != nullptr) *newer = true;
        return false;
    }
    // Only version 1 gets this far: lower versions and later ones have already been turned away.
    return services->count >= 8 && services->newHandle != nullptr && services->dispose != nullptr &&
           services->getSize != nullptr && services->setSize != nullptr;
}

// A handle has to be used with services that get the same verdict as here for its whole life.
// Otherwise a host handle could reach the fallback code, which would take it for its own header,
// or the reverse.
HostHandle HandleNew(const HandleServices* services, int32_t size) {
    if (HandleServicesUsable(services, nullptr)) return services->newHandle(size);
    return FallbackHandleNew(size);
}

void HandleDispose(const HandleServices* services, HostHandle handle) {
    if (HandleServicesUsable(services, nullptr))
        services->dispose(handle);
    else
        FallbackHandleDispose(handle);
}

int32_t HandleGetSize(const HandleServices* services, HostHandle handle) {
    if (HandleServicesUsable(services, nullptr)) return services->getSize(handle);
    return FallbackHandleGetSize(handle);
}

int16_t HandleSetSize(const HandleServices* services, HostHandle handle, int32_t size) {
    if (HandleServicesUsable(services, nullptr)) return services->setSize(handle, size);
    // The fallback resize returns nothing, so a failure shows only in LastMemoryError and in the
    // unchanged size. Callers that depend on the growth must check the size, as HandleAppend does.
    FallbackHandleSetSize(handle, size);
    return 0;
}

void* HandleLock(const HandleServices* services, HostHandle handle, bool moveHigh) {
    if (HandleServicesUsable(services, nullptr)) return services->lock(handle, moveHigh ? 1 : 0);
    // Fallback data stays locked for the handle's life: its address is the one in the header.
    return handle == nullptr ? nullptr : *handle;
}

void HandleUnlock(const HandleServices* services, HostHandle handle) {
    // Nothing to do for the fallback, whose blocks stay locked until disposal.
    if (HandleServicesUsable(services, nullptr)) services->unlock(handle);
}
