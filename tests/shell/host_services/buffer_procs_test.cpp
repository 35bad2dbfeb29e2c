/*
 * Checks the wrappers around a host's buffer procedures and AllocateBufferRows, which is built on
 * the host's space and allocate procedures. BufferHost plays the host with static functions that
 * share static state, so the fixture resets that state before each test. The tests look at both
 * results and call counts: an unusable table or a missing output must be dealt with without
 * reaching the host. The parameterised cases follow the row count from the reported space down to
 * the granted or last refused attempt.
 */
#include "shell/host_services/buffer_procs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A host's buffer procedures: grants allocations up to `largest` bytes, records every call. A
// refused allocation fails with the status -n, n counting the allocations asked so far.
struct BufferHost {
    static int32_t space;
    static int32_t largest;
    static std::vector<int64_t> asked;
    static int calls;
    static char storage;

    static int16_t Allocate(int32_t size, HostBuffer* buffer) {
        ++calls;
        asked.push_back(size);
        // The request is recorded first, so n includes this one: the sixth refusal in a row
        // returns -6. That lets a test tell which attempt a status came from.
        if (size > largest) return static_cast<int16_t>(-static_cast<int>(asked.size()));
        *buffer = &storage;
        return 0;
    }
    static void* Slot2(void* value, int32_t flag) {
        ++calls;
        // Slots 2, 3 and 4 each alter the pointer by a different amount, so a wrapper that reached
        // the wrong slot would return the wrong value.
        return static_cast<char*>(value) + flag;
    }
    static intptr_t Slot3(void* value) {
        ++calls;
        return reinterpret_cast<intptr_t>(value) + 3;
    }
    static intptr_t Slot4(void* value) {
        ++calls;
        return reinterpret_cast<intptr_t>(value) + 4;
    }
    static int32_t Space() {
        ++calls;
        return space;
    }
    static int16_t Slot7(int64_t value, HostBuffer* buffer) {
        ++calls;
        *buffer = &storage;
        // Keeps the low 15 bits, so the status is never negative: (1 << 40) + 77 gives 77.
        return static_cast<int16_t>(value & 0x7FFF);
    }
    static intptr_t Slot8() {
        ++calls;
        // Lies beyond 32 bits, so a wrapper that narrowed the result to an int would not return
        // the same value.
        return intptr_t{1} << 40;
    }

    static BufferProcTable Table() {
        // The entry between Space and Slot7 gets a data address because it is not one of the
        // procedures called here.
        return BufferProcTable{{2, 8, 0}, Allocate, Slot2, Slot3, Slot4,
                               Space,     &storage, Slot7, Slot8};
    }
    static void Reset() {
        space = 0;
        // No int32_t size exceeds this, so every allocation is granted unless a test lowers it.
        largest = INT32_MAX;
        asked.clear();
        calls = 0;
    }
};
int32_t BufferHost::space;
int32_t BufferHost::largest;
std::vector<int64_t> BufferHost::asked;
int BufferHost::calls;
char BufferHost::storage;

class BufferProcs : public ::testing::Test {
  protected:
    void SetUp() override { BufferHost::Reset(); }
    BufferProcTable table = BufferHost::Table();
    char value[16] = {};
};

TEST_F(BufferProcs, UsableTableReachesEverySlot) {
    BufferHost::space = 12345;
    HostBuffer buffer = nullptr;
    EXPECT_EQ(BufferAllocate(&table, 100, &buffer), 0);
    EXPECT_EQ(buffer, &BufferHost::storage);
    EXPECT_EQ(BufferProcSlot2(&table, value, 5), value + 5);
    EXPECT_EQ(BufferProcSlot3(&table, value), reinterpret_cast<intptr_t>(value) + 3);
    EXPECT_EQ(BufferProcSlot4(&table, value), reinterpret_cast<intptr_t>(value) + 4);
    EXPECT_EQ(BufferSpace(&table), 12345);
    buffer = nullptr;
    EXPECT_EQ(BufferProcSlot7(&table, (int64_t{1} << 40) + 77, &buffer), 77);
    EXPECT_EQ(buffer, &BufferHost::storage);
    EXPECT_EQ(BufferProcSlot8(&table), intptr_t{1} << 40);
    // Seven wrappers were called, and each must reach the host exactly once.
    EXPECT_EQ(BufferHost::calls, 7);
}

TEST_F(BufferProcs, UnusableTableGivesFallbacksWithoutCalling) {
    BufferProcTable newer = table;
    // Only the version differs; the procedures are still the working ones, so the zero call count
    // at the end shows that the version alone rules the table out.
    newer.head.version = 3;
    const BufferProcTable* const tables[] = {nullptr, &newer};
    for (const BufferProcTable* t : tables) {
        // Starts non-null so that the clearing of the output can be seen.
        HostBuffer buffer = value;
        EXPECT_EQ(BufferAllocate(t, 100, &buffer), -108);
        EXPECT_EQ(buffer, nullptr);
        buffer = value;
        EXPECT_EQ(BufferProcSlot7(t, 100, &buffer), -108);
        EXPECT_EQ(buffer, nullptr);
        EXPECT_EQ(BufferProcSlot2(t, value, 1), nullptr);
        EXPECT_EQ(BufferProcSlot3(t, value), 0);
        EXPECT_EQ(BufferProcSlot4(t, value), 0);
        EXPECT_EQ(BufferSpace(t), 0);
        EXPECT_EQ(BufferProcSlot8(t), 0);
    }
    EXPECT_EQ(BufferHost::calls, 0);
}

TEST_F(BufferProcs, NullBufferVariableIsAMissingArgument) {
    EXPECT_EQ(BufferAllocate(&table, 100, nullptr), -1715);
    EXPECT_EQ(BufferProcSlot7(&table, 100, nullptr), -1715);
    EXPECT_EQ(BufferHost::calls, 0);
}

// Marks a row count that was not written; no case expects -7 rows.
constexpr int16_t kUntouched = -7;

// One call of AllocateBufferRows with the host's limits, and what must come back. A rows value of
// kUntouched means that no buffer was obtained.
struct RowsCase {
    const char* name;
    int32_t space, rowBytes;
    int16_t minRows, maxRows, divisor;
    int32_t largest;  // bytes the host grants at most
    int16_t status, rows;
    size_t attempts;
    int64_t firstAsk;  // bytes of the first attempt, when there is one
};

// Takes SetUp, the table and value from BufferProcs and adds only the parameter.
class AllocateRows : public BufferProcs, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(AllocateRows, FromTheSpaceDownToMinRows) {
    const RowsCase& c = GetParam();
    BufferHost::space = c.space;
    BufferHost::largest = c.largest;
    int16_t rows = kUntouched;
    HostBuffer buffer = value;
    EXPECT_EQ(
        AllocateBufferRows(&table, c.rowBytes, c.minRows, c.maxRows, c.divisor, &rows, &buffer),
        c.status);
    EXPECT_EQ(rows, c.rows);
    // The buffer began as value, so null here means that it was cleared, not merely left alone.
    EXPECT_EQ(buffer, c.rows == kUntouched ? nullptr : &BufferHost::storage);
    ASSERT_EQ(BufferHost::asked.size(), c.attempts);
    if (c.attempts > 0) {
        EXPECT_EQ(BufferHost::asked.front(), c.firstAsk);
        // The last request is for the rows granted or, if all were refused, for minRows, so the
        // search must try minRows itself before it gives up.
        EXPECT_EQ(BufferHost::asked.back(),
                  int64_t{c.rowBytes} * (c.rows == kUntouched ? c.minRows : c.rows));
    }
}

// The first attempt is space / divisor / rowBytes rows, capped at maxRows: 100000 / 2 / 1000 is
// 50, or 40 under a cap of 40. Each refusal takes one row off, so 50 down to 30 makes 21 attempts,
// and 50 down to 45 makes 6. Starting below minRows, as with 50 against 60, asks for nothing and
// still returns 0, so callers must look at the buffer and not only at the status. INT32_MIN / -1
// does not fit an int32_t, which is why the signs matter before dividing.
INSTANTIATE_TEST_SUITE_P(
    Cases, AllocateRows,
    ::testing::Values(
        RowsCase{"FiftyAskedThirtyGot", 100000, 1000, 10, 80, 2, 30000, 0, 30, 21, 50000},
        RowsCase{"MaxRowsCaps", 100000, 1000, 10, 40, 2, INT32_MAX, 0, 40, 1, 40000},
        RowsCase{"ExactlyMinRows", 10000, 1000, 10, 80, 1, INT32_MAX, 0, 10, 1, 10000},
        RowsCase{"FewerRowsThanMin", 100000, 1000, 60, 80, 2, INT32_MAX, 0, kUntouched, 0, 0},
        // The status of the sixth and last attempt, not the first's or an unusable table's.
        RowsCase{"AllRefused", 100000, 1000, 45, 80, 2, 0, -6, kUntouched, 6, 50000},
        RowsCase{"NoSpace", 0, 1000, 1, 80, 1, INT32_MAX, 0, kUntouched, 0, 0},
        RowsCase{"NegativeSpace", -5000, 1000, 1, 80, 1, INT32_MAX, 0, kUntouched, 0, 0},
        RowsCase{"WholeSpaceInOneRow", INT32_MAX, INT32_MAX, 1, 80, 1, INT32_MAX, 0, 1, 1,
                 INT32_MAX},
        // Arguments that are not positive ask for nothing, and nothing traps.
        RowsCase{"ZeroDivisor", 100000, 1000, 10, 80, 0, INT32_MAX, 0, kUntouched, 0, 0},
        RowsCase{"MinusOneDivisorOfLeastSpace", INT32_MIN, 1000, 1, 80, -1, INT32_MAX, 0,
                 kUntouched, 0, 0},
        RowsCase{"ZeroRowBytes", 100000, 0, 10, 80, 2, INT32_MAX, 0, kUntouched, 0, 0},
        RowsCase{"MinusOneRowBytes", INT32_MIN, -1, 1, 80, 1, INT32_MAX, 0, kUntouched, 0, 0},
        RowsCase{"ZeroMinRows", 100000, 1000, 0, 80, 2, 0, 0, kUntouched, 0, 0},
        RowsCase{"NegativeMaxRows", 100000, 1000, 10, -1, 2, INT32_MAX, 0, kUntouched, 0, 0}),
    [](const ::testing::TestParamInfo<RowsCase>& info) { return info.param.name; });

TEST_F(BufferProcs, AllocateRowsOfAnUnusableTableAsksNothing) {
    int16_t rows = kUntouched;
    HostBuffer buffer = value;
    // Returns 0 and not the -108 that BufferAllocate gives for such a table: the space counts as
    // 0, so no allocation is attempted.
    EXPECT_EQ(AllocateBufferRows(nullptr, 1000, 1, 80, 1, &rows, &buffer), 0);
    EXPECT_EQ(rows, kUntouched);
    EXPECT_EQ(buffer, nullptr);
}

TEST_F(BufferProcs, AllocateRowsNeedsItsOutValues) {
    int16_t rows = kUntouched;
    HostBuffer buffer = nullptr;
    // Enough for 100 rows, capped at 80, so only the missing output can be the reason for the
    // failure.
    BufferHost::space = 100000;
    EXPECT_EQ(AllocateBufferRows(&table, 1000, 1, 80, 1, nullptr, &buffer), -1715);
    EXPECT_EQ(AllocateBufferRows(&table, 1000, 1, 80, 1, &rows, nullptr), -1715);
    // Not even the space was asked for: the outputs are checked before the host is called.
    EXPECT_EQ(BufferHost::calls, 0);
}

}  // namespace
