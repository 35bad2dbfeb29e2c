/*
 * Checks that HandleRefData follows a handle's address to its data, and gives null for a null
 * address or handle.
 */
#include "shell/host_handle.h"

#include <gtest/gtest.h>

namespace {

TEST(HandleRefData, DereferencesTwice) {
    int data = 0;
    void* master = &data;
    HostHandle handle = &master;
    EXPECT_EQ(HandleRefData(&handle), &data);
}

TEST(HandleRefData, NullAddressOrHandleGivesNull) {
    HostHandle none = nullptr;
    EXPECT_EQ(HandleRefData(nullptr), nullptr);
    EXPECT_EQ(HandleRefData(&none), nullptr);
}

}  // namespace
