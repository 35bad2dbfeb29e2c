// Fallback handles on moveable global memory.
#include "shell/fallback_handle.h"

#include "platform/moveable_memory.h"
#include "shell/host_result.h"

int16_t LastMemoryError = 0;

namespace {

// A zero-initialised moveable block, locked; its address, or null with nothing left allocated.
void* NewLockedBlock(int32_t size) {
    // Sign-extended: a negative size asks for more than any platform has and fails.
    platform::MoveableBlock block =
        platform::AllocMoveable(static_cast<size_t>(static_cast<int64_t>(size)));
    void* address = platform::LockMoveable(block);
    if (address == nullptr) platform::FreeMoveable(block);
    return address;
}

void FreeLockedBlock(void* address) {
    platform::MoveableBlock block = platform::MoveableFromAddress(address);
    platform::UnlockMoveable(block);
    platform::FreeMoveable(block);
}

FallbackHandle* Header(HostHandle handle) {
    return reinterpret_cast<FallbackHandle*>(handle);
}

}  // namespace

HostHandle FallbackHandleNew(int32_t size) {
    LastMemoryError = kResultOk;
    void* header = NewLockedBlock(sizeof(FallbackHandle));
    void* data = header == nullptr ? nullptr : NewLockedBlock(size);
    if (data == nullptr) {
        if (header != nullptr) FreeLockedBlock(header);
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
    platform::UnlockMoveable(block);
    platform::MoveableBlock resized =
        platform::ResizeMoveable(block, static_cast<size_t>(static_cast<int64_t>(size)));
    if (resized == nullptr) {
        LastMemoryError = kResultNoMemory;
        resized = block;  // unchanged; pinned again below
    }
    header->data = platform::LockMoveable(resized);
}

void FallbackHandleDispose(HostHandle handle) {
    if (handle == nullptr) {
        LastMemoryError = kResultNullHandle;
        return;
    }
    LastMemoryError = kResultOk;
    FallbackHandle* header = Header(handle);
    if (header->data != nullptr) FreeLockedBlock(header->data);
    FreeLockedBlock(header);
}
