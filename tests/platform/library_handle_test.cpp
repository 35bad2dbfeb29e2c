/*
 * Checks that an address inside a loaded library or program leads to the same handle the system's
 * own loader gives for it, and that null or a stack address leads to none.
 */
#include "platform/library_handle.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <gnu/libc-version.h>
#endif

namespace {

#if defined(_WIN32)

void InsideThisProgram() {}

TEST(LibraryHandle, IsTheModuleHandleOfTheAddress) {
    EXPECT_EQ(platform::LibraryHandleOf(reinterpret_cast<const void*>(&InsideThisProgram)),
              GetModuleHandleW(nullptr));
    EXPECT_EQ(platform::LibraryHandleOf(reinterpret_cast<const void*>(&GetModuleHandleW)),
              GetModuleHandleW(L"kernel32.dll"));
}

#else

TEST(LibraryHandle, IsTheDlopenHandleOfTheLibrary) {
    // RTLD_NOLOAD gives the handle only if the library is already loaded, but still takes a
    // reference, hence the dlclose below.
    void* libc = dlopen("libc.so.6", RTLD_LAZY | RTLD_NOLOAD);
    ASSERT_NE(libc, nullptr);
    EXPECT_EQ(platform::LibraryHandleOf(reinterpret_cast<const void*>(&gnu_get_libc_version)),
              libc);
    dlclose(libc);
}

#endif

TEST(LibraryHandle, AddressOutsideEveryLibraryHasNone) {
    EXPECT_EQ(platform::LibraryHandleOf(nullptr), nullptr);
    int local = 0;
    EXPECT_EQ(platform::LibraryHandleOf(&local), nullptr);
}

}  // namespace
