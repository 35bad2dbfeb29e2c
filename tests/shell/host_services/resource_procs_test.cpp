/*
 * Checks that the resource wrappers pass their arguments to the right slot of a usable table, and
 * return fixed fallbacks without calling the host otherwise. The fake procedures compute results
 * that differ by slot and count their calls; the counter is static, so each test clears it first.
 */
#include "shell/host_services/resource_procs.h"

#include <gtest/gtest.h>

namespace {

// A host's resource procedures; each gives back a value built from its arguments.
struct ResourceHost {
    static int calls;
    static intptr_t Slot1(int32_t a) {
        ++calls;
        return intptr_t{a} * 10;
    }
    static intptr_t Slot2(int32_t a, int32_t b) {
        ++calls;
        // With `a` in the upper half, swapped arguments or a result cut to 32 bits would show: 1
        // and 2 give 2^32 + 2.
        return (intptr_t{a} << 32) + b;
    }
    static intptr_t Slot3(int32_t a, int32_t b) {
        ++calls;
        return intptr_t{a} - b;
    }
    static int16_t Slot4(int32_t a, void* b) {
        ++calls;
        // A result of 9 therefore also proves that the pointer arrived.
        return b == nullptr ? -1 : static_cast<int16_t>(a);
    }
    static ResourceProcTable Table() {
        return ResourceProcTable{{3, 4, 0}, Slot1, Slot2, Slot3, Slot4};
    }
};
int ResourceHost::calls = 0;

TEST(ResourceProcs, UsableTableReachesEverySlot) {
    ResourceHost::calls = 0;
    const ResourceProcTable table = ResourceHost::Table();
    int target = 0;
    EXPECT_EQ(ResourceProcSlot1(&table, 7), 70);
    EXPECT_EQ(ResourceProcSlot2(&table, 1, 2), (intptr_t{1} << 32) + 2);
    EXPECT_EQ(ResourceProcSlot3(&table, 1, 5), -4);
    EXPECT_EQ(ResourceProcSlot4(&table, 9, &target), 9);
    EXPECT_EQ(ResourceHost::calls, 4);
}

TEST(ResourceProcs, UnusableTableGivesFallbacksWithoutCalling) {
    ResourceHost::calls = 0;
    ResourceProcTable older = ResourceHost::Table();
    older.head.version = 2;
    ResourceProcTable missingSlot = ResourceHost::Table();
    // One missing slot disables the whole table, including the three procedures that are set.
    missingSlot.slot2 = nullptr;
    int target = 0;
    const ResourceProcTable* const tables[] = {nullptr, &older, &missingSlot};
    for (const ResourceProcTable* t : tables) {
        EXPECT_EQ(ResourceProcSlot1(t, 7), 0);
        EXPECT_EQ(ResourceProcSlot2(t, 1, 2), 0);
        EXPECT_EQ(ResourceProcSlot3(t, 1, 5), 0);
        // Slot 4 returns a status, so its fallback is the error -108 where the others give 0.
        EXPECT_EQ(ResourceProcSlot4(t, 9, &target), -108);
    }
    EXPECT_EQ(ResourceHost::calls, 0);
}

}  // namespace
