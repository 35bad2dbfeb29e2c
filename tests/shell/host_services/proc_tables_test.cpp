/*
 * Checks the rules that decide whether a host's procedure table may be used: its version, its
 * procedure count and its non-null slots. One generic Table is filled, damaged as the case
 * demands, and passed through a small adapter to the check for a buffer, resource, two-slot or
 * three-slot table. Each check also reports through an optional flag whether the table was
 * rejected for being too new.
 */
#include "shell/host_services/proc_tables.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A table of the common layout with every procedure slot set to a dummy address.
struct Table {
    ProcTableHead head;
    // Eight slots are enough for the buffer table, the largest one tested; smaller tables use only
    // the leading ones.
    void* slots[8];
};

Table FullTable(int16_t version, int16_t count) {
    Table table{{version, count, 0}, {}};
    for (void*& slot : table.slots)
        slot = &table;
    return table;
}

using Test = bool (*)(const Table& table, bool* newer);

// The bytes are copied into the real table type because reading a Table through a pointer to an
// unrelated struct would break the aliasing rules. This relies on both having the same layout, and
// on the real type being no larger than Table.
bool Buffer(const Table& t, bool* newer) {
    BufferProcTable table;
    std::memcpy(&table, &t, sizeof table);
    return BufferProcsUsable(&table, newer);
}
bool Resource(const Table& t, bool* newer) {
    ResourceProcTable table;
    std::memcpy(&table, &t, sizeof table);
    return ResourceProcsUsable(&table, newer);
}
// Only the head is passed, yet the slots behind it count too: TwoNullSlot2 must fail.
bool Two(const Table& t, bool* newer) {
    return ProcTableUsable2(&t.head, newer);
}
bool Three(const Table& t, bool* newer) {
    return ProcTableUsable3(&t.head, newer);
}

struct UsableCase {
    const char* name;
    Test test;
    int16_t version;
    int16_t count;
    int nullSlot;  // 1-based slot left null, 0 for none
    bool usable;
    bool newer;
};

class ProcTableUsability : public ::testing::TestWithParam<UsableCase> {};

TEST_P(ProcTableUsability, VersionCountAndSlots) {
    const UsableCase& c = GetParam();
    Table table = FullTable(c.version, c.count);
    // Slots are numbered from 1 in the cases and from 0 in the array.
    if (c.nullSlot > 0) table.slots[c.nullSlot - 1] = nullptr;
    bool newer = false;
    EXPECT_EQ(c.test(table, &newer), c.usable);
    EXPECT_EQ(newer, c.newer);
    EXPECT_EQ(c.test(table, nullptr), c.usable);  // the flag is optional
}

// The version has to match exactly, and only a higher one sets the flag. The count is a minimum: a
// buffer table with 9 procedures passes, one with 7 fails. A null slot matters only within the
// required number, so a two-slot table may lack its third.
INSTANTIATE_TEST_SUITE_P(
    Tables, ProcTableUsability,
    ::testing::Values(UsableCase{"Buffer", Buffer, 2, 8, 0, true, false},
                      UsableCase{"BufferMoreProcedures", Buffer, 2, 9, 0, true, false},
                      UsableCase{"BufferNewer", Buffer, 3, 8, 0, false, true},
                      UsableCase{"BufferOlder", Buffer, 1, 8, 0, false, false},
                      UsableCase{"BufferSevenProcedures", Buffer, 2, 7, 0, false, false},
                      // Slot 6 is never called, yet the table needs it.
                      UsableCase{"BufferNullSlot6", Buffer, 2, 8, 6, false, false},
                      UsableCase{"BufferNullSlot8", Buffer, 2, 8, 8, false, false},
                      UsableCase{"Resource", Resource, 3, 4, 0, true, false},
                      UsableCase{"ResourceNewer", Resource, 4, 4, 0, false, true},
                      UsableCase{"ResourceOlder", Resource, 2, 4, 0, false, false},
                      UsableCase{"ResourceThreeProcedures", Resource, 3, 3, 0, false, false},
                      UsableCase{"ResourceNullSlot4", Resource, 3, 4, 4, false, false},
                      UsableCase{"Two", Two, 1, 2, 0, true, false},
                      UsableCase{"TwoNewer", Two, 2, 2, 0, false, true},
                      UsableCase{"TwoVersion0", Two, 0, 2, 0, false, false},
                      UsableCase{"TwoNegativeVersion", Two, -1, 2, 0, false, false},
                      UsableCase{"TwoOneProcedure", Two, 1, 1, 0, false, false},
                      UsableCase{"TwoNullSlot2", Two, 1, 2, 2, false, false},
                      UsableCase{"TwoSlot3NotNeeded", Two, 1, 2, 3, true, false},
                      UsableCase{"Three", Three, 1, 3, 0, true, false},
                      UsableCase{"ThreeNewer", Three, 2, 3, 0, false, true},
                      UsableCase{"ThreeTwoProcedures", Three, 1, 2, 0, false, false},
                      UsableCase{"ThreeNullSlot3", Three, 1, 3, 3, false, false}),
    [](const ::testing::TestParamInfo<UsableCase>& info) { return info.param.name; });

TEST(ProcTableUsability, NullTablesAreUnusable) {
    bool newer = false;
    EXPECT_FALSE(BufferProcsUsable(nullptr, &newer));
    EXPECT_FALSE(ResourceProcsUsable(nullptr, &newer));
    EXPECT_FALSE(ProcTableUsable2(nullptr, &newer));
    EXPECT_FALSE(ProcTableUsable3(nullptr, &newer));
    // A null table is unusable but not newer, so the flag stays false through all four calls.
    EXPECT_FALSE(newer);
}

int16_t SomeProcedure() {
    return 0;
}

TEST(ProcAvailable, SetPointer) {
    int16_t (*missing)() = nullptr;
    EXPECT_TRUE(ProcAvailable(&SomeProcedure));
    EXPECT_FALSE(ProcAvailable(missing));
}

}  // namespace
