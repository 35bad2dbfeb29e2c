// Moveable global memory: relocatable blocks reached through a handle and pinned by locking.
// Windows serves them from the Win32 global heap; Linux from our own emulation with the same
// behaviour. Zero-length blocks are refused on both, so a live block always has an address.
#pragma once

#include <cstddef>

namespace platform {

using MoveableBlock = void*;  // opaque; null when absent

// A zero-initialised block of at least `bytes` bytes, unlocked; null when it cannot be had.
MoveableBlock AllocMoveable(size_t bytes);

// Pins the block and returns its address, the same on every lock until it is resized; null for
// a block that does not exist.
void* LockMoveable(MoveableBlock block);
void UnlockMoveable(MoveableBlock block);

// Resizes an unlocked block, keeping its contents and zero-filling any growth. Returns the
// block's handle, or null with the block unchanged when it cannot be resized.
MoveableBlock ResizeMoveable(MoveableBlock block, size_t bytes);

// The usable size, at least the size asked for; 0 for a block that does not exist.
size_t MoveableSize(MoveableBlock block);

// The block whose locked address this is; null when the address is not one.
MoveableBlock MoveableFromAddress(const void* address);

// Releases the block; null is ignored.
void FreeMoveable(MoveableBlock block);

}  // namespace platform
