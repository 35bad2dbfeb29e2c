/*
 * Exercises memory blocks that are named by a handle and reached through an address only while
 * locked. The tests follow a block through allocation, locking, writing, unlocking and resizing,
 * and check that contents survive and new bytes are zero. Each lock is paired with an unlock
 * before the block is resized or freed. Refused requests must give null and leave an existing
 * block usable.
 */
#include "platform/moveable_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

using platform::MoveableBlock;

// Allocates a block and releases it at the end of the test.
class Block {
  public:
    explicit Block(size_t bytes) : block(platform::AllocMoveable(bytes)) {}
    // Frees whatever handle the field holds at that moment, so a test that resizes must store the
    // new handle here.
    ~Block() { platform::FreeMoveable(block); }
    MoveableBlock block;
};

bool AllZero(const uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (bytes[i] != 0) return false;
    return true;
}

TEST(MoveableMemory, BlocksStartZeroedWithAtLeastTheSizeAskedFor) {
    Block b(1000);
    ASSERT_NE(b.block, nullptr);
    // The size may be larger than asked for, so only a lower bound is checked.
    EXPECT_GE(platform::MoveableSize(b.block), 1000u);
    const uint8_t* data = static_cast<uint8_t*>(platform::LockMoveable(b.block));
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(AllZero(data, 1000));
    platform::UnlockMoveable(b.block);
}

TEST(MoveableMemory, LockGivesTheSameAddressAndTheAddressLeadsBack) {
    Block b(64);
    void* first = platform::LockMoveable(b.block);
    void* second = platform::LockMoveable(b.block);
    EXPECT_EQ(first, second);
    EXPECT_EQ(platform::MoveableFromAddress(first), b.block);
    // Two locks were taken, so two unlocks are needed.
    platform::UnlockMoveable(b.block);
    platform::UnlockMoveable(b.block);
}

TEST(MoveableMemory, GrowthKeepsTheContentsAndZeroFillsTheRest) {
    Block b(16);
    uint8_t* data = static_cast<uint8_t*>(platform::LockMoveable(b.block));
    std::memset(data, 0x5A, 16);
    platform::UnlockMoveable(b.block);

    MoveableBlock grown = platform::ResizeMoveable(b.block, 4096);
    ASSERT_NE(grown, nullptr);
    // Resizing may give a different handle; from here on the destructor must free this one.
    b.block = grown;
    EXPECT_GE(platform::MoveableSize(grown), 4096u);
    // Locked again rather than reusing the old pointer, as the block may have moved.
    data = static_cast<uint8_t*>(platform::LockMoveable(grown));
    for (int i = 0; i < 16; ++i)
        ASSERT_EQ(data[i], 0x5A) << i;
    EXPECT_TRUE(AllZero(data + 16, 4096 - 16));
    EXPECT_EQ(platform::MoveableFromAddress(data), grown);
    platform::UnlockMoveable(grown);
}

TEST(MoveableMemory, ShrinkingKeepsTheLeadingBytes) {
    Block b(256);
    uint8_t* data = static_cast<uint8_t*>(platform::LockMoveable(b.block));
    for (int i = 0; i < 256; ++i)
        data[i] = static_cast<uint8_t>(i);
    platform::UnlockMoveable(b.block);
    // Stored straight back, so that the destructor frees the resized block.
    b.block = platform::ResizeMoveable(b.block, 10);
    ASSERT_NE(b.block, nullptr);
    data = static_cast<uint8_t*>(platform::LockMoveable(b.block));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(data[i], i);
    platform::UnlockMoveable(b.block);
}

TEST(MoveableMemory, FailuresAreNull) {
    EXPECT_EQ(platform::AllocMoveable(0), nullptr);
    EXPECT_EQ(platform::AllocMoveable(SIZE_MAX), nullptr);
    EXPECT_EQ(platform::LockMoveable(nullptr), nullptr);
    EXPECT_EQ(platform::MoveableSize(nullptr), 0u);
    EXPECT_EQ(platform::MoveableFromAddress(nullptr), nullptr);
    EXPECT_EQ(platform::ResizeMoveable(nullptr, 8), nullptr);
    platform::FreeMoveable(nullptr);
}

TEST(MoveableMemory, FailedResizeLeavesTheBlockAsItWas) {
    Block b(32);
    uint8_t* data = static_cast<uint8_t*>(platform::LockMoveable(b.block));
    // Marks the last byte asked for, which would be the first to go if a failed resize cut the
    // block.
    data[31] = 7;
    platform::UnlockMoveable(b.block);
    EXPECT_EQ(platform::ResizeMoveable(b.block, SIZE_MAX), nullptr);
    // A size of zero is refused like the impossible size above; it does not free the block.
    EXPECT_EQ(platform::ResizeMoveable(b.block, 0), nullptr);
    EXPECT_GE(platform::MoveableSize(b.block), 32u);
    data = static_cast<uint8_t*>(platform::LockMoveable(b.block));
    EXPECT_EQ(data[31], 7);
    platform::UnlockMoveable(b.block);
}

TEST(MoveableMemory, AnAddressThatIsNoBlockIsNotTakenForOne) {
    int local = 0;
    EXPECT_EQ(platform::MoveableFromAddress(&local), nullptr);
}

}  // namespace
