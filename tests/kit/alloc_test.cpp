/*
 * Tests the kit's allocator: alignment and row padding, refused sizes, the hook that makes a
 * chosen allocation fail, the live count and the reuse of large freed blocks. The counters, hook
 * and cache outlive a single test, so counts are compared with a value taken at the start, the
 * hook is left spent or switched off, and blocks are freed again.
 */
#include "kit/alloc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// Out-of-memory must come back as null here, as it does from the platform's allocator.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options() {
    return "allocator_may_return_null=1";
}
constexpr bool kReusesBlocks = false;
#else
constexpr bool kReusesBlocks = true;
#endif

namespace {

// The step is the expected distance between rows in bytes, not in samples.
struct PlaneCase {
    const char* name;
    void* (*alloc)(int32_t width, int32_t height, int32_t* step);
    int32_t width;
    int32_t step;
};

// These wrappers give the allocators one signature for the tables: a function returning float*
// does not convert to a pointer to one returning void*.
void* F32(int32_t w, int32_t h, int32_t* s) {
    return kit::AllocF32(w, h, s);
}
void* F32C3(int32_t w, int32_t h, int32_t* s) {
    return kit::AllocF32C3(w, h, s);
}
void* U16(int32_t w, int32_t h, int32_t* s) {
    return kit::AllocU16(w, h, s);
}
void* U8(int32_t w, int32_t h, int32_t* s) {
    return kit::AllocU8(w, h, s);
}

// Row bytes are rounded up to a multiple of 64: 100 floats take 400 bytes and get 448, 17 take 68
// and get 128, and 100 pixels of three floats take 1200 and get 1216.
const PlaneCase kPlaneCases[] = {
    {"f32 width 100", F32, 100, 448},    {"f32 width 16", F32, 16, 64},
    {"f32 width 17", F32, 17, 128},      {"u16 width 17", U16, 17, 64},
    {"u16 width 33", U16, 33, 128},      {"u8 width 100", U8, 100, 128},
    {"u8 width 1", U8, 1, 64},           {"f32 x3 width 100", F32C3, 100, 1216},
    {"f32 x3 width 16", F32C3, 16, 192},
};

TEST(Alloc, PlaneRowsArePaddedTo64BytesAndAligned) {
    for (const PlaneCase& c : kPlaneCases) {
        int32_t step = 0;
        void* plane = c.alloc(c.width, 3, &step);
        ASSERT_NE(plane, nullptr) << c.name;
        EXPECT_EQ(step, c.step) << c.name;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(plane) % kit::kAlignment, 0u) << c.name;
        std::memset(plane, 1, static_cast<size_t>(step) * 3);  // every row is ours to write
        kit::Free(plane);
    }
    for (int64_t length : {1, 63, 64, 1000, 5 << 20}) {
        void* block = kit::AllocBytes(length);
        ASSERT_NE(block, nullptr) << length;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % kit::kAlignment, 0u) << length;
        std::memset(block, 1, static_cast<size_t>(length));
        kit::Free(block);
    }
}

TEST(Alloc, RefusesEmptyAndOversizedRequestsLeavingTheStep) {
    // Exactly 2^31 bytes is already too much: 16384 floats make rows of 65536 bytes, times 32768
    // rows. The single U8 row gets there only by padding, and the interleaved plane passes the
    // limit by 65536 bytes with its last row.
    struct Refusal {
        const char* name;
        void* (*alloc)(int32_t, int32_t, int32_t*);
        int32_t width, height;
    } refusals[] = {
        {"zero width", F32, 0, 4},
        {"zero height", U8, 4, 0},
        {"negative width", U16, -3, 4},
        {"2^31 bytes", F32, 16384, 32768},
        {"row of 2^31 bytes", U8, 2147483647, 1},
        {"plane over 2^31 bytes", U16, 65536, 65536},
        {"interleaved floats over 2^31 bytes", F32C3, 16384, 10923},
    };
    const int64_t live = kit::LiveAllocations();
    for (const Refusal& r : refusals) {
        // No valid step is negative, so finding -7 afterwards shows that the refused call did not
        // write it.
        int32_t step = -7;
        EXPECT_EQ(r.alloc(r.width, r.height, &step), nullptr) << r.name;
        EXPECT_EQ(step, -7) << r.name;
    }
    EXPECT_EQ(kit::AllocBytes(0), nullptr);
    EXPECT_EQ(kit::AllocBytes(-1), nullptr);
    // More than any machine has: the platform refuses, and so does the allocator.
    EXPECT_EQ(kit::AllocBytes(int64_t{1} << 48), nullptr);
    // Adding even one byte to this length would overflow int64_t, so it must be refused before any
    // rounding up.
    EXPECT_EQ(kit::AllocBytes(INT64_MAX), nullptr);
    EXPECT_EQ(kit::LiveAllocations(), live);
}

TEST(Alloc, FailAllocationFailsExactlyTheNthFromNow) {
    // Large blocks too: a block kept for reuse must not bypass the hook.
    void* warm = kit::AllocBytes(8 << 20);
    kit::Free(warm);
    for (int64_t length : {int64_t{100}, int64_t{8} << 20}) {
        const int64_t made = kit::AllocationsMade();
        kit::FailAllocation(3);
        void* a = kit::AllocBytes(length);
        void* b = kit::AllocBytes(length);
        void* c = kit::AllocBytes(length);
        void* d = kit::AllocBytes(length);
        EXPECT_NE(a, nullptr);
        EXPECT_NE(b, nullptr);
        EXPECT_EQ(c, nullptr) << length;
        EXPECT_NE(d, nullptr) << "the hook fires once";
        // The failed request counts as made too, hence 4 although only three blocks came back.
        EXPECT_EQ(kit::AllocationsMade() - made, 4);
        for (void* p : {a, b, d})
            kit::Free(p);
    }
    // Armed for the very next request and then disarmed; if 0 did not cancel it, e would be null.
    kit::FailAllocation(1);
    kit::FailAllocation(0);
    void* e = kit::AllocBytes(10);
    EXPECT_NE(e, nullptr) << "0 switches the hook off";
    kit::Free(e);
}

TEST(Alloc, LiveCountsBlocksHandedOutAndNotFreed) {
    const int64_t start = kit::LiveAllocations();
    int32_t step = 0;
    float* small = kit::AllocF32(10, 10, &step);
    float* large = kit::AllocF32(4000, 1000, &step);  // 16 MB: kept for reuse when freed
    EXPECT_EQ(kit::LiveAllocations(), start + 2);
    kit::Free(large);
    kit::Free(nullptr);
    EXPECT_EQ(kit::LiveAllocations(), start + 1);
    kit::Free(small);
    EXPECT_EQ(kit::LiveAllocations(), start);
}

TEST(Alloc, FreedLargeBlocksServeLaterRequests) {
    if (!kReusesBlocks) GTEST_SKIP() << "blocks go straight back under AddressSanitizer";
    // Empties the cache so that blocks left by earlier tests cannot affect which block is handed
    // out.
    kit::ReleaseCachedMemory();
    int32_t step = 0;
    float* first = kit::AllocF32(6000, 1000, &step);
    ASSERT_NE(first, nullptr);
    kit::Free(first);
    // 6000 floats make a step of 24000 bytes, so at least 24,000,000 bytes must be cached.
    EXPECT_GE(kit::CachedMemoryBytes(), int64_t{step} * 1000);
    float* again = kit::AllocF32(6000, 1000, &step);
    EXPECT_EQ(again, first);
    // A much smaller request does not take a large block.
    float* other = kit::AllocF32(6000, 300, &step);
    // The 24 MB block becomes available while other is still held, so the next 7.2 MB request
    // could take it if size were ignored.
    kit::Free(again);
    float* small = kit::AllocF32(6000, 300, &step);
    EXPECT_NE(small, again);
    kit::Free(other);
    kit::Free(small);
    kit::ReleaseCachedMemory();
    EXPECT_EQ(kit::CachedMemoryBytes(), 0);
    float* fresh = kit::AllocF32(6000, 1000, &step);
    ASSERT_NE(fresh, nullptr);
    kit::Free(fresh);
}

// Threads taking and returning large blocks never share one: each fills its block with its own
// mark and finds it intact.
TEST(Alloc, ConcurrentLargeBlocksAreDistinct) {
    const int64_t start = kit::LiveAllocations();
    int failures = 0;
#pragma omp parallel for schedule(static) reduction(+ : failures)
    for (int i = 0; i < 32; ++i) {
        // Lengths cycle through 4 to 8 MB, so the threads ask for blocks of mixed sizes.
        const size_t length = static_cast<size_t>(4 + i % 5) << 20;
        auto* block = static_cast<unsigned char*>(kit::AllocBytes(static_cast<int64_t>(length)));
        if (block == nullptr) {
            // An OpenMP loop cannot be left early, so failures are summed over the threads and
            // checked after it.
            ++failures;
            continue;
        }
        const unsigned char mark = static_cast<unsigned char>(i);
        std::memset(block, mark, length);
        // A stride just below 4096 reads at least one byte in each 4 KB stretch without checking
        // all of them.
        for (size_t k = 0; k < length; k += 4093) {
            if (block[k] != mark) ++failures;
        }
        kit::Free(block);
    }
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(kit::LiveAllocations(), start);
}

}  // namespace
