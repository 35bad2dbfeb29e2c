// The host's handle services table and the module's layer over it: the host's operations when
// the table is usable, the platform fallback otherwise. The test decides afresh on every call.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/host_handle.h"

#pragma pack(push, 4)
struct HandleServices {
    int16_t version;  // must be 1
    int16_t count;    // operations offered, at least 8
    int32_t reserved;
    HostHandle (*newHandle)(int32_t size);
    void (*dispose)(HostHandle handle);
    int32_t (*getSize)(HostHandle handle);
    int16_t (*setSize)(HostHandle handle, int32_t size);
    void* (*lock)(HostHandle handle, uint8_t moveHigh);
    void (*unlock)(HostHandle handle);
};
#pragma pack(pop)
static_assert(offsetof(HandleServices, count) == 2);
static_assert(offsetof(HandleServices, newHandle) == 8);
static_assert(offsetof(HandleServices, dispose) == 16);
static_assert(offsetof(HandleServices, getSize) == 24);
static_assert(offsetof(HandleServices, setSize) == 32);
static_assert(offsetof(HandleServices, lock) == 40);
static_assert(offsetof(HandleServices, unlock) == 48);

// Version 1 with at least 8 operations and new, dispose, get size and set size present. A table
// of a later version is unusable and sets *newer when it is given.
bool HandleServicesUsable(const HandleServices* services, bool* newer);

HostHandle HandleNew(const HandleServices* services, int32_t size);
void HandleDispose(const HandleServices* services, HostHandle handle);
int32_t HandleGetSize(const HandleServices* services, HostHandle handle);
int16_t HandleSetSize(const HandleServices* services, HostHandle handle, int32_t size);
void* HandleLock(const HandleServices* services, HostHandle handle, bool moveHigh);
void HandleUnlock(const HandleServices* services, HostHandle handle);
