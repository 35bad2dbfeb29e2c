// Fallback handles on moveable global memory.
#include "shell/fallback_handle.h"

#include "platform/moveable_memory.h"
#include "shell/host_result.h"
#include "shell/utilities/memory_block.h"

// Each operation below overwrites this, successes included, so read it right after the call it
// belongs to.
int16_t LastMemoryError = 0;

namespace {

// The cast holds only for handles made by FallbackHandleNew; a host handle has no such header
// behind it.
FallbackHandle* Header(HostHandle handle) {
    return reinterpret_cast<FallbackHandle*>(handle);
}

}  // namespace

HostHandle FallbackHandleNew(int32_t size) {
    LastMemoryError = kResultOk;
    void* header = AllocateLockedZeroed(sizeof(FallbackHandle));
    void* data = header == nullptr ? nullptr : AllocateLockedZeroed(size);
    // Covers both failures: a header that was obtained without its data is freed, so nothing is
    // left allocated.
    if (data == nullptr) {
        if (header != nullptr) BlockFree(header);
        LastMemoryError = kResultNoMemory;
        return nullptr;
    }
    FallbackHandle* fallback = static_cast<FallbackHandle*>(header);
    fallback->data = data;
    fallback->marker = kFallbackMarker;
    return reinterpret_cast<HostHandle>(fallback);
}

int32_t FallbackHandleGetSize(HostHandle handle) {
    platform::MoveableBlock block =
        handle == nullptr ? nullptr : platform::MoveableFromAddress(Header(handle)->data);
    // A size of 0 may also mean failure; LastMemoryError tells the two apart.
    if (block == nullptr) {
        LastMemoryError = kResultNullHandle;
        return 0;
    }
    LastMemoryError = kResultOk;
    return static_cast<int32_t>(platform::MoveableSize(block));
}

void FallbackHandleSetSize(HostHandle handle, int32_t size) {
    if (handle == nullptr) {
        LastMemoryError = kResultNullResize;
        return;
    }
    FallbackHandle* header = Header(handle);
    platform::MoveableBlock block = platform::MoveableFromAddress(header->data);
    if (block == nullptr) {
        LastMemoryError = kResultNoMemory;
        return;
    }
    LastMemoryError = kResultOk;
    // The block is unlocked so that it can move while it grows, then locked again to learn its
    // address.
    platform::UnlockMoveable(block);
    platform::MoveableBlock resized =
        platform::ResizeMoveable(block, static_cast<size_t>(static_cast<int64_t>(size)));
    if (resized == nullptr) {
        LastMemoryError = kResultNoMemory;
        resized = block;  // unchanged; pinned again below
    }
    // The header stays in place, so the handle remains valid, but data pointers taken before the
    // resize may be stale.
    header->data = platform::LockMoveable(resized);
}

void FallbackHandleDispose(HostHandle handle) {
    if (handle == nullptr) {
        LastMemoryError = kResultNullHandle;
        return;
    }
    LastMemoryError = kResultOk;
    FallbackHandle* header = Header(handle);
    // Data goes first, because its address is stored in the header that is freed next.
    if (header->data != nullptr) BlockFree(header->data);
    BlockFree(header);
}
