// Raw memory behind the kit's allocator. Large blocks come in whole huge pages where the platform
// offers them, and freed large blocks are kept for reuse: a fresh plane costs a page fault per
// page on first touch, and returning it to the system costs again.
#pragma once

#include <cstdint>

namespace kit::detail {

struct RawBlock {
    void* base;     // null when no memory could be had
    int64_t bytes;  // usable bytes from base, at least those asked for
};

// A block of at least `bytes` bytes: a cached one when one fits, else fresh from the platform.
// When the platform refuses, the cache is released and the platform asked once more.
RawBlock ObtainBlock(int64_t bytes);

// Keeps a large block for reuse while the cache has room, or gives it back to the platform.
void ReturnBlock(RawBlock block);

// Gives every cached block back to the platform.
void ReleaseCachedBlocks();

// Bytes held in the cache.
int64_t CachedBlockBytes();

}  // namespace kit::detail
