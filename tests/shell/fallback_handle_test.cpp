/*
 * Tests the handles the module makes for itself: creation, growth, failed resizing and the
 * handling of null. Success and failure are both read from the global LastMemoryError, which
 * successful calls set to 0, so it has to be checked before the next call. Handles are released by
 * the test that made them.
 */
#include "shell/fallback_handle.h"

#include <gtest/gtest.h>

#include <cstring>

#include "shell/handle_services.h"

namespace {

TEST(FallbackHandle, NewGivesZeroedDataReachedByOneDereference) {
    HostHandle handle = FallbackHandleNew(48);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(LastMemoryError, 0);
    const uint8_t* data = static_cast<const uint8_t*>(*handle);
    for (int i = 0; i < 48; ++i)
        EXPECT_EQ(data[i], 0) << i;
    // A handle points at a FallbackHandle whose first field is the data pointer. One dereference
    // therefore yields the data, and the cast back reaches the marker.
    EXPECT_EQ(reinterpret_cast<FallbackHandle*>(handle)->marker, kFallbackMarker);
    // At least 48, not exactly: the size reported may include rounding by the allocator.
    EXPECT_GE(FallbackHandleGetSize(handle), 48);
    // A null table sends the lock to the fallback, which returns the data pointer.
    EXPECT_EQ(HandleLock(nullptr, handle, true), *handle);
    FallbackHandleDispose(handle);
    EXPECT_EQ(LastMemoryError, 0);
}

TEST(FallbackHandle, GrowthKeepsTheBytesAndZeroFillsTheRest) {
    HostHandle handle = FallbackHandleNew(8);
    std::memset(*handle, 0x77, 8);
    FallbackHandleSetSize(handle, 100);
    EXPECT_EQ(LastMemoryError, 0);
    EXPECT_GE(FallbackHandleGetSize(handle), 100);
    const uint8_t* data = static_cast<const uint8_t*>(*handle);
    // The first 8 bytes keep 0x77, and bytes 8 to 99 must be zero even if the block moved.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(data[i], i < 8 ? 0x77 : 0) << i;
    FallbackHandleDispose(handle);
}

TEST(FallbackHandle, FailedResizeKeepsTheBlock) {
    HostHandle handle = FallbackHandleNew(16);
    static_cast<uint8_t*>(*handle)[15] = 9;
    FallbackHandleSetSize(handle, -1);  // sign-extended: more than any platform has
    EXPECT_EQ(LastMemoryError, -108);
    EXPECT_GE(FallbackHandleGetSize(handle), 16);
    EXPECT_EQ(static_cast<uint8_t*>(*handle)[15], 9);
    FallbackHandleDispose(handle);
}

TEST(FallbackHandle, FailuresAreRecorded) {
    EXPECT_EQ(FallbackHandleNew(-1), nullptr);
    EXPECT_EQ(LastMemoryError, -108);
    FallbackHandleDispose(nullptr);
    EXPECT_EQ(LastMemoryError, -109);
    EXPECT_EQ(FallbackHandleGetSize(nullptr), 0);
    EXPECT_EQ(LastMemoryError, -109);
    FallbackHandleSetSize(nullptr, 8);
    EXPECT_EQ(LastMemoryError, -111);

    // A handle whose data pointer is null, kept on the stack and so never disposed. Resizing it
    // gives -108, unlike the -111 for a null handle.
    FallbackHandle empty{nullptr, kFallbackMarker};
    HostHandle withoutData = reinterpret_cast<HostHandle>(&empty);
    EXPECT_EQ(FallbackHandleGetSize(withoutData), 0);
    EXPECT_EQ(LastMemoryError, -109);
    FallbackHandleSetSize(withoutData, 8);
    EXPECT_EQ(LastMemoryError, -108);
}

}  // namespace
