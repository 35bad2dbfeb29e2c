/*
 * Runs HandleAppend and HandleCopyNew against a ScriptedHost, whose table serves the handle calls
 * and whose switches make single steps fail. The tests make handles with Holding, call the helper,
 * then read bytes, open locks and lock flags back from the host. A result of 0 does not prove that
 * bytes were appended, since several failures also give 0, so the target's contents decide. One
 * test passes a null table instead and reads the blocks through the handles.
 */
#include "shell/handles/handle_append.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/shell/handles/scripted_host.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(HandleAppend, GrowsTheTargetByTheSource) {
    ScriptedHost host;
    HostHandle target = host.Holding({1, 2});
    EXPECT_EQ(HandleAppend(host.Table(), &target, host.Holding({3, 4, 5})), 0);
    EXPECT_EQ(host.Bytes(target), (Bytes{1, 2, 3, 4, 5}));
    EXPECT_EQ(host.OpenLocks(), 0);
    // Holding fills its blocks without locking, so the two entries are the append's own: one lock
    // for the target and one for the source.
    EXPECT_EQ(host.lockFlags, (Bytes{1, 1})) << "both locked high";
}

TEST(HandleAppend, FillsAnEmptySlot) {
    ScriptedHost host;
    HostHandle target = nullptr;
    EXPECT_EQ(HandleAppend(host.Table(), &target, host.Holding({3, 4})), 0);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(host.Bytes(target), (Bytes{3, 4}));
}

TEST(HandleAppend, NothingToDoOrNoSlot) {
    ScriptedHost host;
    HostHandle target = host.Holding({1});
    EXPECT_EQ(HandleAppend(host.Table(), &target, host.Holding({})), 0);
    HostHandle negative = host.Holding({7});
    // The block still holds one byte; only the reported size is negative, and that must count as
    // nothing to append.
    host.reported[negative] = -3;
    EXPECT_EQ(HandleAppend(host.Table(), &target, negative), 0);
    EXPECT_EQ(host.Bytes(target), (Bytes{1}));
    EXPECT_EQ(HandleAppend(host.Table(), nullptr, host.Holding({1})), -50);
}

TEST(HandleAppend, CopiesNothingItCannotPlace) {
    ScriptedHost host;
    HostHandle target = host.Holding({1});
    host.failSetSize = true;
    EXPECT_EQ(HandleAppend(host.Table(), &target, host.Holding({2, 3})), 0);
    EXPECT_EQ(host.Bytes(target), (Bytes{1}));

    host.failSetSize = false;
    host.failLock = true;
    EXPECT_EQ(HandleAppend(host.Table(), &target, host.Holding({2, 3})), 0);
    // The target is resized before the locks are asked, so a failed lock leaves it at 1 + 2 = 3
    // bytes. The two new bytes were never copied, which is why only the size and the first byte
    // are checked.
    EXPECT_EQ(host.Bytes(target).size(), 3u);
    EXPECT_EQ(host.Bytes(target)[0], 1);

    host.failLock = false;
    host.failNew = true;
    HostHandle empty = nullptr;
    EXPECT_EQ(HandleAppend(host.Table(), &empty, target), 0);
    EXPECT_EQ(empty, nullptr);
}

TEST(HandleAppend, RefusesToReach2GiB) {
    ScriptedHost host;
    HostHandle target = host.Holding({1});
    // 2147483646 + 2 is 2147483648, one more than an int32_t holds. The sum has to be refused
    // before the host is asked to resize.
    host.reported[target] = INT32_MAX - 1;
    EXPECT_EQ(HandleAppend(host.Table(), &target, host.Holding({2, 3})), 0);
    EXPECT_EQ(host.SetSizeCalls(), 0);
    EXPECT_EQ(host.Bytes(target), (Bytes{1}));
}

TEST(HandleAppend, ThroughTheFallback) {
    HostHandle target = nullptr;
    HostHandle source = HandleNew(nullptr, 4);
    static_cast<uint8_t*>(*source)[3] = 9;
    EXPECT_EQ(HandleAppend(nullptr, &target, source), 0);
    EXPECT_EQ(HandleAppend(nullptr, &target, source), 0);
    ASSERT_NE(target, nullptr);
    EXPECT_GE(HandleGetSize(nullptr, target), 8);
    // Bytes 3 and 7 are the last of the two 4-byte copies: the first append fills the empty slot,
    // the second starts at offset 4.
    EXPECT_EQ(static_cast<uint8_t*>(*target)[3], 9);
    EXPECT_EQ(static_cast<uint8_t*>(*target)[7], 9);
    HandleDispose(nullptr, target);
    HandleDispose(nullptr, source);
}

TEST(HandleCopyNew, OnlyIntoAnEmptySlot) {
    ScriptedHost host;
    HostHandle occupied = host.Holding({1});
    const HostHandle before = occupied;
    EXPECT_EQ(HandleCopyNew(host.Table(), &occupied, host.Holding({2})), -50);
    // A refused copy must neither replace the handle in the slot nor write through it, so both are
    // compared.
    EXPECT_EQ(occupied, before);
    EXPECT_EQ(host.Bytes(occupied), (Bytes{1}));
    EXPECT_EQ(HandleCopyNew(host.Table(), nullptr, host.Holding({2})), -50);

    HostHandle empty = nullptr;
    EXPECT_EQ(HandleCopyNew(host.Table(), &empty, host.Holding({2, 3})), 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(host.Bytes(empty), (Bytes{2, 3}));
    // Exactly two entries also show that the two refused calls above asked for no lock.
    EXPECT_EQ(host.lockFlags, (Bytes{1, 1})) << "both locked high";
}

}  // namespace
