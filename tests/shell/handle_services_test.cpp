/*
 * Checks when a host's table of handle operations is accepted and where calls go as a result.
 * CountingHost supplies a working table whose functions leave recognisable traces. The
 * parameterised test alters that table and asks whether it is usable. The last two tests run the
 * same kind of handle life cycle, once with a good table that must receive the calls and once with
 * a rejected one that must not be touched.
 */
#include "shell/handle_services.h"

#include <gtest/gtest.h>

#include "shell/fallback_handle.h"

namespace {

// A host handle table that counts its calls; its handles are plain data pointers on the heap.
struct CountingHost {
    // The counters are static because the table holds plain function pointers, which carry no
    // object.
    static int news;
    static int disposals;
    static HostHandle New(int32_t size) {
        ++news;
        // Two allocations: a zeroed data block and a cell that points to it. The cell's address is
        // the handle, so `*handle` is the data.
        return new void*(new uint8_t[size]());
    }
    static void Dispose(HostHandle handle) {
        ++disposals;
        // The block goes first, since its address is stored in the cell deleted next.
        delete[] static_cast<uint8_t*>(*handle);
        delete handle;
    }
    // 1234 and the -5 below do not depend on the arguments, so seeing them returned proves that
    // the host's function answered.
    static int32_t GetSize(HostHandle) { return 1234; }
    static int16_t SetSize(HostHandle, int32_t) { return -5; }
    static void* Lock(HostHandle handle, uint8_t) { return *handle; }
    static void Unlock(HostHandle) {}

    static HandleServices Table() {
        return HandleServices{1, 8, 0, New, Dispose, GetSize, SetSize, Lock, Unlock};
    }
};
int CountingHost::news = 0;
int CountingHost::disposals = 0;

// One alteration of the good table. `usable` is the verdict expected, and `newer` says whether the
// table was refused for too high a version.
struct UsableCase {
    const char* name;
    int16_t version;
    int16_t count;
    bool withSetSize;
    bool usable;
    bool newer;
};

class HandleServicesTest : public ::testing::TestWithParam<UsableCase> {};

TEST_P(HandleServicesTest, Usability) {
    const UsableCase& c = GetParam();
    HandleServices table = CountingHost::Table();
    table.version = c.version;
    table.count = c.count;
    // Removes a single operation while the count still claims 8, so the pointers themselves must
    // be examined too.
    if (!c.withSetSize) table.setSize = nullptr;
    bool newer = false;
    EXPECT_EQ(HandleServicesUsable(&table, &newer), c.usable);
    EXPECT_EQ(newer, c.newer);
}

// The version must be exactly 1, while the count is a minimum: 12 passes and 7 does not. Only
// version 2 sets `newer`; the other refusals leave it false.
INSTANTIATE_TEST_SUITE_P(Tables, HandleServicesTest,
                         ::testing::Values(UsableCase{"Version1", 1, 8, true, true, false},
                                           UsableCase{"MoreOperations", 1, 12, true, true, false},
                                           UsableCase{"Version2IsNewer", 2, 8, true, false, true},
                                           UsableCase{"Version0", 0, 8, true, false, false},
                                           UsableCase{"NegativeVersion", -1, 8, true, false, false},
                                           UsableCase{"SevenOperations", 1, 7, true, false, false},
                                           UsableCase{"NoSetSize", 1, 8, false, false, false}),
                         [](const ::testing::TestParamInfo<UsableCase>& info) {
                             // Becomes part of the test's name, so the names must be unique and
                             // free of spaces and punctuation.
                             return info.param.name;
                         });

TEST(HandleServices, NullTableIsUnusable) {
    bool newer = false;
    EXPECT_FALSE(HandleServicesUsable(nullptr, &newer));
    EXPECT_FALSE(newer);
    // The second argument is optional: passing null for it must not crash.
    EXPECT_FALSE(HandleServicesUsable(nullptr, nullptr));
}

TEST(HandleServices, UsableTableServesEveryOperation) {
    HandleServices table = CountingHost::Table();
    // Static counters keep their values from one test to the next, so they start again at 0 here.
    CountingHost::news = CountingHost::disposals = 0;
    HostHandle handle = HandleNew(&table, 16);
    EXPECT_EQ(CountingHost::news, 1);
    EXPECT_EQ(HandleGetSize(&table, handle), 1234);
    EXPECT_EQ(HandleSetSize(&table, handle, 32), -5);
    EXPECT_EQ(HandleLock(&table, handle, false), *handle);
    HandleDispose(&table, handle);
    EXPECT_EQ(CountingHost::disposals, 1);
}

// A table failing its test sends every operation to the fallback, whatever it offers.
TEST(HandleServices, UnusableTableFallsBack) {
    HandleServices table = CountingHost::Table();
    // One below the required 8. The function pointers all remain valid, so a call slipping through
    // would work and show up in the counters.
    table.count = 7;
    CountingHost::news = CountingHost::disposals = 0;
    HostHandle handle = HandleNew(&table, 24);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(reinterpret_cast<FallbackHandle*>(handle)->marker, kFallbackMarker);
    EXPECT_GE(HandleGetSize(&table, handle), 24);
    // 0 is the fallback's success; the host's function would have returned -5.
    EXPECT_EQ(HandleSetSize(&table, handle, 64), 0);
    EXPECT_GE(HandleGetSize(&table, handle), 64);
    EXPECT_EQ(HandleLock(&table, handle, true), *handle);
    HandleUnlock(&table, handle);
    HandleDispose(&table, handle);
    // Neither creation nor disposal reached the host. A mix of the two would free memory with the
    // wrong allocator's function.
    EXPECT_EQ(CountingHost::news, 0);
    EXPECT_EQ(CountingHost::disposals, 0);
}

}  // namespace
