// Memory blocks of the platform's moveable global memory, allocated zero-filled and kept locked:
// the caller holds the block's address, and the platform handle can be had back from it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/moveable_memory.h"

// A new zero-filled block of `bytes` bytes, locked; null when it cannot be had, and for a count
// below 1 (a zero-byte block cannot be locked).
void* AllocateLockedZeroed(int32_t bytes);
void* NewBlock(int32_t bytes);
void* NewClearedBlock(int32_t bytes);

// The platform handle of a block from AllocateLockedZeroed; null for an address that is not one.
platform::MoveableBlock BlockHandle(const void* block);

// The platform's size of the block at this locked address, at least the size asked for; 0 for an
// address that is not a block.
size_t BlockSize(const void* block);

// Unlocks and frees the block at this locked address; an address that is not a block is ignored.
void BlockFree(void* block);

// The platform's lock and unlock of a memory object.
void* BlockLock(platform::MoveableBlock object);
void BlockUnlock(platform::MoveableBlock object);
