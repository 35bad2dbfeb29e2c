// Handles on the platform's moveable global memory, for hosts whose handle services are
// unusable. The handle is the locked address of a 12-byte header whose first field is the
// locked address of the data block, so one dereference reaches the data as with host handles.
// Both blocks stay locked from creation to disposal.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/host_handle.h"

#pragma pack(push, 4)
struct FallbackHandle {
    void* data;
    uint32_t marker;  // kFallbackMarker in every fallback handle
};
#pragma pack(pop)
static_assert(sizeof(FallbackHandle) == 12);
static_assert(offsetof(FallbackHandle, marker) == 8);

constexpr uint32_t kFallbackMarker = 0x56584648;  // 'VXFH'

// Outcome of the last fallback operation: 0, -108 (no memory), -109 (null handle or no data
// for get size and dispose), -111 (null handle for set size).
extern int16_t LastMemoryError;

HostHandle FallbackHandleNew(int32_t size);
int32_t FallbackHandleGetSize(HostHandle handle);
void FallbackHandleSetSize(HostHandle handle, int32_t size);
void FallbackHandleDispose(HostHandle handle);
