/*
 * Checks that FallbackHandleFromBlock copies a memory block into a handle of its own and gives no
 * handle when the block slot is null.
 */
#include "shell/handles/block_handle.h"

#include <gtest/gtest.h>

#include "shell/fallback_handle.h"
#include "shell/utilities/memory_block.h"

namespace {

TEST(FallbackHandleFromBlock, CopiesTheWholeBlock) {
    void* block = AllocateLockedZeroed(300);
    ASSERT_NE(block, nullptr);
    uint8_t* bytes = static_cast<uint8_t*>(block);
    for (int i = 0; i < 300; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7);
    HostHandle handle = FallbackHandleFromBlock(&block);
    ASSERT_NE(handle, nullptr);
    // The length comes from the block rather than the 300 asked for, so a larger block is compared
    // to its end.
    const size_t size = BlockSize(block);
    EXPECT_EQ(FallbackHandleGetSize(handle), static_cast<int32_t>(size));
    const uint8_t* copy = static_cast<const uint8_t*>(*handle);
    for (size_t i = 0; i < size; ++i)
        ASSERT_EQ(copy[i], bytes[i]) << i;
    FallbackHandleDispose(handle);
    // The block survives the conversion and stays the caller's, so both need freeing.
    BlockFree(block);
}

TEST(FallbackHandleFromBlock, NoBlockGivesNoHandle) {
    void* none = nullptr;
    EXPECT_EQ(FallbackHandleFromBlock(&none), nullptr);
}

}  // namespace
