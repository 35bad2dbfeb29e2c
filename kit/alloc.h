// The kit's allocator: planes and byte blocks aligned to 64 bytes, plane rows padded to a
// multiple of 64 bytes, all released by Free.
#pragma once

#include <cstdint>

namespace kit {

constexpr int32_t kAlignment = 64;

// A plane of width x height samples; the row step in bytes goes to *step. Null for a width or
// height below 1, for a plane of 2^31 bytes or more, and when memory runs out.
uint8_t* AllocU8(int32_t width, int32_t height, int32_t* step);
uint16_t* AllocU16(int32_t width, int32_t height, int32_t* step);
float* AllocF32(int32_t width, int32_t height, int32_t* step);
// Rows of `width` pixels of three interleaved floats, under the same limits.
float* AllocF32C3(int32_t width, int32_t height, int32_t* step);

// A block of bytes; null for a length below 1 and when memory runs out.
void* AllocBytes(int64_t length);

// Releases a block of any of the allocators above; null is ignored. Large blocks are kept for
// reuse by later allocations, up to a few hundred megabytes in all.
void Free(void* block);

// Gives the memory kept for reuse back to the system.
void ReleaseCachedMemory();
// Bytes kept for reuse now.
int64_t CachedMemoryBytes();

// Row step in bytes of a plane of `width` samples of `sampleBytes` bytes each.
int64_t PaddedRowBytes(int64_t width, int32_t sampleBytes);

// Test hooks. FailAllocation(n) makes the n-th allocation from now fail (1: the next one);
// 0 switches it off. The counters cover every allocator above.
void FailAllocation(int64_t n);
int64_t AllocationsMade();
int64_t LiveAllocations();

}  // namespace kit
