/*
 * Checks the allocators that return locked, zero-filled memory, and the helpers that get from a
 * block's address back to its handle, size and lock. The same tests run for all three allocators,
 * as they share one signature and one contract.
 */
#include "shell/utilities/memory_block.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using Allocator = void* (*)(int32_t);

struct AllocatorCase {
    const char* name;
    Allocator allocate;
};

class MemoryBlock : public ::testing::TestWithParam<AllocatorCase> {};

TEST_P(MemoryBlock, ZeroFilledLockedAndKnownByItsAddress) {
    const int32_t bytes = 1000;
    uint8_t* block = static_cast<uint8_t*>(GetParam().allocate(bytes));
    ASSERT_NE(block, nullptr);
    for (int32_t i = 0; i < bytes; ++i)
        ASSERT_EQ(block[i], 0) << i;
    const platform::MoveableBlock handle = BlockHandle(block);
    ASSERT_NE(handle, nullptr);
    // At least, not exactly: the platform may round a block up.
    EXPECT_GE(platform::MoveableSize(handle), static_cast<size_t>(bytes));
    // Locked: a further lock pins the same address.
    EXPECT_EQ(platform::LockMoveable(handle), block);
    platform::UnlockMoveable(handle);
    BlockFree(block);
}

TEST_P(MemoryBlock, CountsBelowOneGetNothing) {
    // INT32_MIN would turn into a huge size if it were converted to unsigned before the check.
    for (int32_t bytes : {0, -1, INT32_MIN})
        EXPECT_EQ(GetParam().allocate(bytes), nullptr) << bytes;
    void* one = GetParam().allocate(1);
    ASSERT_NE(one, nullptr);
    BlockFree(one);
}

INSTANTIATE_TEST_SUITE_P(
    Allocators, MemoryBlock,
    ::testing::Values(AllocatorCase{"AllocateLockedZeroed", AllocateLockedZeroed},
                      AllocatorCase{"NewBlock", NewBlock},
                      AllocatorCase{"NewClearedBlock", NewClearedBlock}),
    [](const ::testing::TestParamInfo<AllocatorCase>& info) { return info.param.name; });

TEST(MemoryBlock, NullIsNoBlock) {
    EXPECT_EQ(BlockHandle(nullptr), nullptr);
    EXPECT_EQ(BlockSize(nullptr), 0u);
    BlockFree(nullptr);
}

TEST(MemoryBlock, SizeLockAndUnlockByTheBlock) {
    void* block = AllocateLockedZeroed(100);
    ASSERT_NE(block, nullptr);
    EXPECT_GE(BlockSize(block), 100u);
    const platform::MoveableBlock object = BlockHandle(block);
    // Locking and unlocking take the handle, while size and free take the block's address.
    EXPECT_EQ(BlockLock(object), block);
    BlockUnlock(object);
    EXPECT_EQ(BlockLock(nullptr), nullptr);
    BlockFree(block);
}

}  // namespace
