// Moveable global memory on the Win32 global heap.
#include "platform/moveable_memory.h"

#include <windows.h>

namespace platform {

MoveableBlock AllocMoveable(size_t bytes) {
    // A zero-byte moveable GlobalAlloc would give a handle to a discarded block, which has no
    // address to lock.
    if (bytes == 0) return nullptr;
    return GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
}

void* LockMoveable(MoveableBlock block) {
    return block == nullptr ? nullptr : GlobalLock(block);
}

void UnlockMoveable(MoveableBlock block) {
    if (block != nullptr) GlobalUnlock(block);
}

MoveableBlock ResizeMoveable(MoveableBlock block, size_t bytes) {
    // Resizing to zero with GMEM_MOVEABLE could discard the contents, so it is refused before the
    // heap sees it.
    if (block == nullptr || bytes == 0) return nullptr;
    // Keep the old handle until the result is checked: on null it still owns the block.
    return GlobalReAlloc(block, bytes, GMEM_MOVEABLE | GMEM_ZEROINIT);
}

size_t MoveableSize(MoveableBlock block) {
    return block == nullptr ? 0 : GlobalSize(block);
}

MoveableBlock MoveableFromAddress(const void* address) {
    return address == nullptr ? nullptr : GlobalHandle(address);
}

void FreeMoveable(MoveableBlock block) {
    if (block != nullptr) GlobalFree(block);
}

}  // namespace platform
