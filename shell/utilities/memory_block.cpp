// Locked zero-filled blocks on the platform's moveable memory.
#include "shell/utilities/memory_block.h"

void* AllocateLockedZeroed(int32_t bytes) {
    if (bytes < 1) return nullptr;
    const platform::MoveableBlock block = platform::AllocMoveable(static_cast<size_t>(bytes));
    if (block == nullptr) return nullptr;
    void* address = platform::LockMoveable(block);
    // A block that cannot be locked is of no use to a caller who knows blocks by address.
    if (address == nullptr) platform::FreeMoveable(block);
    return address;
}

void* NewBlock(int32_t bytes) {
    return AllocateLockedZeroed(bytes);
}

void* NewClearedBlock(int32_t bytes) {
    return AllocateLockedZeroed(bytes);
}

platform::MoveableBlock BlockHandle(const void* block) {
    return platform::MoveableFromAddress(block);
}

size_t BlockSize(const void* block) {
    return platform::MoveableSize(BlockHandle(block));
}

void BlockFree(void* block) {
    const platform::MoveableBlock object = BlockHandle(block);
    if (object == nullptr) return;
    platform::UnlockMoveable(object);
    platform::FreeMoveable(object);
}

void* BlockLock(platform::MoveableBlock object) {
    return platform::LockMoveable(object);
}

void BlockUnlock(platform::MoveableBlock object) {
    platform::UnlockMoveable(object);
}
