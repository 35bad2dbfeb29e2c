/*
 * Turns raw blocks from the block cache into aligned planes and byte blocks. The typed allocators
 * go through AllocPlane, which checks the size and pads the rows, and then, like AllocBytes,
 * through AllocAligned, which records the raw block just in front of the address it returns. Free
 * steps back to that record and hands the raw block to the cache. Atomic counters follow the
 * attempts and the live blocks.
 */
#include "kit/alloc.h"

#include <atomic>

#include "kit/detail/block_cache.h"
#include "kit/detail/countdown.h"

namespace kit {
namespace {

// Every block starts at most kAlignment bytes after a header that remembers the raw block.
struct BlockHeader {
    detail::RawBlock raw;
};
static_assert(sizeof(BlockHeader) <= kAlignment, "header must fit in front of the block");

constexpr int64_t kMaxPlaneBytes = int64_t{1} << 31;
// Far beyond any memory, and far from overflowing the sizes computed below.
constexpr int64_t kMaxBlockBytes = int64_t{1} << 50;

detail::Countdown failingAllocation;
std::atomic<int64_t> made{0};
std::atomic<int64_t> live{0};

void* AllocAligned(int64_t length) {
    // Counted before the tests below, so a failed attempt raises made but not live.
    made.fetch_add(1);
    if (failingAllocation.Fires() || length > kMaxBlockBytes) return nullptr;
    // One kAlignment covers the header, the other the up to 63 bytes lost to rounding.
    const detail::RawBlock raw = detail::ObtainBlock(length + 2 * kAlignment);
    if (raw.base == nullptr) return nullptr;
    uintptr_t base = reinterpret_cast<uintptr_t>(raw.base) + sizeof(BlockHeader);
    // Rounds up to a multiple of 64: a raw address of 1000 and a 16-byte header give 1016, then
    // 1024, with the header at 1008.
    uintptr_t aligned = (base + kAlignment - 1) & ~static_cast<uintptr_t>(kAlignment - 1);
    BlockHeader* header = reinterpret_cast<BlockHeader*>(aligned) - 1;
    header->raw = raw;
    live.fetch_add(1);
    return reinterpret_cast<void*>(aligned);
}

template <class T>
T* AllocPlane(int32_t width, int32_t height, int32_t* step, int32_t channels = 1) {
    if (width < 1 || height < 1) return nullptr;
    int64_t rowBytes = PaddedRowBytes(int64_t{width} * channels, sizeof(T));
    int64_t bytes = rowBytes * height;
    if (rowBytes >= kMaxPlaneBytes || bytes >= kMaxPlaneBytes) return nullptr;
    T* plane = static_cast<T*>(AllocAligned(bytes));
    // The row limit above makes this cast fit; on failure *step keeps its old value.
    if (plane != nullptr && step != nullptr) *step = static_cast<int32_t>(rowBytes);
    return plane;
}

}  // namespace

int64_t PaddedRowBytes(int64_t width, int32_t sampleBytes) {
    // 20 floats take 80 bytes and get a step of 128; 16 floats fill 64 exactly.
    return (width * sampleBytes + kAlignment - 1) / kAlignment * kAlignment;
}

uint8_t* AllocU8(int32_t width, int32_t height, int32_t* step) {
    return AllocPlane<uint8_t>(width, height, step);
}

uint16_t* AllocU16(int32_t width, int32_t height, int32_t* step) {
    return AllocPlane<uint16_t>(width, height, step);
}

float* AllocF32(int32_t width, int32_t height, int32_t* step) {
    return AllocPlane<float>(width, height, step);
}

float* AllocF32C3(int32_t width, int32_t height, int32_t* step) {
    return AllocPlane<float>(width, height, step, 3);
}

void* AllocBytes(int64_t length) {
    if (length < 1) return nullptr;
    return AllocAligned(length);
}

void Free(void* block) {
    if (block == nullptr) return;
    BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
    live.fetch_sub(1);
    detail::ReturnBlock(header->raw);
}

void ReleaseCachedMemory() {
    detail::ReleaseCachedBlocks();
}

int64_t CachedMemoryBytes() {
    return detail::CachedBlockBytes();
}

void FailAllocation(int64_t n) {
    failingAllocation.Arm(n);
}
int64_t AllocationsMade() {
    return made.load();
}
int64_t LiveAllocations() {
    return live.load();
}

}  // namespace kit
