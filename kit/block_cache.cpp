#include "kit/detail/block_cache.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kit::detail {
namespace {

// Below this, malloc's own free lists already serve blocks well.
constexpr int64_t kLargeBlock = int64_t{4} << 20;
constexpr int64_t kHugePage = int64_t{2} << 20;
constexpr int64_t kCacheLimit = int64_t{384} << 20;  // four 24-megapixel float planes
constexpr int32_t kCacheSlots = 96;                  // kCacheLimit / kLargeBlock

// Under AddressSanitizer every block goes straight back to the platform, so that a use after
// Free is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCacheBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kCacheBlocks = false;
#else
constexpr bool kCacheBlocks = true;
#endif
#else
constexpr bool kCacheBlocks = true;
#endif

bool IsLarge(int64_t bytes) {
    return bytes >= kLargeBlock;
}

RawBlock FromPlatform(int64_t bytes) {
    if (!IsLarge(bytes)) return RawBlock{std::malloc(static_cast<size_t>(bytes)), bytes};
    // Whole huge pages, so that blocks of nearly the same size share cache entries.
    const int64_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
#if defined(__linux__)
    void* base = nullptr;
    if (posix_memalign(&base, static_cast<size_t>(kHugePage), static_cast<size_t>(rounded)) != 0) {
        return RawBlock{nullptr, 0};
    }
    madvise(base, static_cast<size_t>(rounded), MADV_HUGEPAGE);
    return RawBlock{base, rounded};
#else
    return RawBlock{std::malloc(static_cast<size_t>(rounded)), rounded};
#endif
}

// Freed large blocks, oldest first, at most kCacheLimit bytes in all.
class BlockCache {
  public:
    // The smallest cached block of at least `bytes` that wastes no more than a quarter of it.
    RawBlock Take(int64_t bytes) {
        std::lock_guard<std::mutex> lock(mutex);
        int32_t best = -1;
        for (int32_t i = 0; i < count; ++i) {
            const int64_t size = slots[i].bytes;
            if (size >= bytes && size - bytes <= bytes / 4 &&
                (best < 0 || size < slots[best].bytes)) {
                best = i;
            }
        }
        if (best < 0) return RawBlock{nullptr, 0};
        const RawBlock block = slots[best];
        RemoveAt(best);
        return block;
    }

    // Keeps the block, dropping the oldest ones to make room; the blocks that do not stay are
    // freed after the lock is released.
    void Put(RawBlock block) {
        RawBlock dropped[kCacheSlots + 1];
        int32_t drops = 0;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (block.bytes > kCacheLimit) {
                dropped[drops++] = block;
            } else {
                while (count > 0 &&
                       (count == kCacheSlots || bytesHeld + block.bytes > kCacheLimit)) {
                    dropped[drops++] = slots[0];
                    RemoveAt(0);
                }
                slots[count++] = block;
                bytesHeld += block.bytes;
            }
        }
        for (int32_t i = 0; i < drops; ++i)
            std::free(dropped[i].base);
    }

    void Clear() {
        RawBlock dropped[kCacheSlots];
        int32_t drops = 0;
        {
            std::lock_guard<std::mutex> lock(mutex);
            while (count > 0) {
                dropped[drops++] = slots[0];
                RemoveAt(0);
            }
        }
        for (int32_t i = 0; i < drops; ++i)
            std::free(dropped[i].base);
    }

    bool Empty() {
        std::lock_guard<std::mutex> lock(mutex);
        return count == 0;
    }

    int64_t Bytes() {
        std::lock_guard<std::mutex> lock(mutex);
        return bytesHeld;
    }

  private:
    void RemoveAt(int32_t index) {
        bytesHeld -= slots[index].bytes;
        for (int32_t i = index + 1; i < count; ++i)
            slots[i - 1] = slots[i];
        --count;
    }

    std::mutex mutex;
    RawBlock slots[kCacheSlots] = {};
    int32_t count = 0;
    int64_t bytesHeld = 0;
};

// Constant-initialised and trivially destroyed, so it serves Free calls from any static
// destructor; at exit the cache is emptied and later blocks go straight back.
BlockCache cache;
std::atomic<bool> caching{kCacheBlocks};

struct ReleaseAtExit {
    ~ReleaseAtExit() {
        caching = false;
        ReleaseCachedBlocks();
    }
} releaseAtExit;

}  // namespace

RawBlock ObtainBlock(int64_t bytes) {
    if (caching && IsLarge(bytes)) {
        const RawBlock cached = cache.Take(bytes);
        if (cached.base != nullptr) return cached;
    }
    RawBlock block = FromPlatform(bytes);
    if (block.base == nullptr && !cache.Empty()) {
        ReleaseCachedBlocks();
        block = FromPlatform(bytes);
    }
    return block;
}

void ReturnBlock(RawBlock block) {
    if (caching && IsLarge(block.bytes)) {
        cache.Put(block);
    } else {
        std::free(block.base);
    }
}

void ReleaseCachedBlocks() {
    cache.Clear();
}

int64_t CachedBlockBytes() {
    return cache.Bytes();
}

}  // namespace kit::detail
