/*
 * Checks how module resources become host handles and strings. ResourceToHandle finds a resource,
 * asks the table for a handle, locks it and fills it; LoadResourceString takes the text on into a
 * string and leaves no handle behind. The fixture sets ModuleInstance where the platform needs it,
 * and a ScriptedHost supplies the failures and counts live handles and locks. The size output is
 * checked apart from the handle, because it can be non-zero although no handle was returned.
 */
#include "shell/handles/resource_handles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "platform/resource.h"
#include "resources/resource_ids.h"
#include "shell/module_entry.h"
#include "tests/shell/handles/scripted_host.h"
#include "tests/shell/strings/pstring_samples.h"

namespace {

constexpr uint32_t kPropertyListType = 0x5049504C;  // 'PIPL'
const std::string kIntegerRange = "An integer is required between ^1 and ^2.";

// The module's resources: on Windows those of the built module file, loaded as data; on Linux
// the resource table linked into this program.
class ResourceHandles : public ::testing::Test {
  protected:
    void SetUp() override {
#ifdef _WIN32
        // The static loads the file once for all tests of this fixture and it stays loaded; the
        // assignment below is repeated because TearDown clears ModuleInstance.
        static HMODULE module = LoadLibraryExA(VEXA_MODULE_PATH, nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module, nullptr);
        ModuleInstance = module;
#endif
    }
    void TearDown() override {
        ModuleInstance = nullptr;
    }

    ScriptedHost host;
};

TEST_F(ResourceHandles, StringEntryAsLengthCharactersAndZero) {
    // 99 is none of the expected sizes, so an output that was never written shows up.
    size_t size = 99;
    HostHandle handle =
        ResourceToHandle(host.Table(), kStringEntryType, VEXA_INTEGER_RANGE_STRING, &size);
    ASSERT_NE(handle, nullptr);
    const size_t n = kIntegerRange.size();
    // The text has 41 characters, so the handle holds 43 bytes: the length byte 41, the text and a
    // closing zero.
    EXPECT_EQ(size, n + 2);
    std::vector<uint8_t> expected{static_cast<uint8_t>(n)};
    expected.insert(expected.end(), kIntegerRange.begin(), kIntegerRange.end());
    expected.push_back(0);
    EXPECT_EQ(host.Bytes(handle), expected);
    EXPECT_EQ(host.OpenLocks(), 0);
    EXPECT_EQ(host.lockFlags, std::vector<uint8_t>{1}) << "locked high";
}

TEST_F(ResourceHandles, StringEntryThatCannotBeFilled) {
    size_t size = 99;
    EXPECT_EQ(ResourceToHandle(host.Table(), kStringEntryType, 12345, &size), nullptr);
    EXPECT_EQ(size, 0u);

    host.failLock = true;
    EXPECT_EQ(ResourceToHandle(host.Table(), kStringEntryType, VEXA_INTEGER_RANGE_STRING, &size),
              nullptr);
    // Once the string is found but cannot be stored, the size is the text's length alone, 41 and
    // not 43. A non-zero size is therefore no sign of success; the handle is.
    EXPECT_EQ(size, kIntegerRange.size());
    // The handle was already allocated when its lock failed, so the helper has to dispose of it
    // before returning null.
    EXPECT_EQ(host.Live(), 0);

    host.failLock = false;
    host.failNew = true;
    EXPECT_EQ(ResourceToHandle(host.Table(), kStringEntryType, VEXA_INTEGER_RANGE_STRING, &size),
              nullptr);
    EXPECT_EQ(size, kIntegerRange.size());
}

TEST_F(ResourceHandles, OtherTypesAsTheirBytes) {
    // Looked up directly through the platform, as the reference for the size and bytes that the
    // handle must carry.
    std::optional<platform::ResourceData> resource =
        platform::FindModuleResource(ModuleInstance, "PIPL", VEXA_PROPERTY_LIST_ID);
    ASSERT_TRUE(resource.has_value());
    size_t size = 0;
    HostHandle handle =
        ResourceToHandle(host.Table(), kPropertyListType, VEXA_PROPERTY_LIST_ID, &size);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(size, resource->size);
    EXPECT_EQ(host.Bytes(handle),
              std::vector<uint8_t>(resource->bytes, resource->bytes + resource->size));
    EXPECT_EQ(host.lockFlags, std::vector<uint8_t>{1}) << "locked high";

    host.failLock = true;
    size = 0;
    EXPECT_EQ(ResourceToHandle(host.Table(), kPropertyListType, VEXA_PROPERTY_LIST_ID, &size),
              nullptr);
    EXPECT_EQ(size, resource->size);
    // The one live handle is the first call's; the failed second call left none of its own.
    EXPECT_EQ(host.Live(), 1);
}

TEST_F(ResourceHandles, MissingResourcesGiveNothing) {
    size_t size = 99;
    EXPECT_EQ(ResourceToHandle(host.Table(), kPropertyListType, 1, &size), nullptr);
    EXPECT_EQ(size, 0u);
    size = 99;
    EXPECT_EQ(ResourceToHandle(host.Table(), kPropertyListType, -16000, &size), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(host.Live(), 0);
}

TEST_F(ResourceHandles, LoadResourceStringThroughTheFallback) {
    auto s = MakePString("old");
    LoadResourceString(nullptr, VEXA_INTEGER_RANGE_STRING, s.get());
    EXPECT_EQ(TerminatedText(*s), kIntegerRange);
    // An unknown id empties the string instead of keeping its former text.
    LoadResourceString(nullptr, 12345, s.get());
    EXPECT_EQ(TerminatedText(*s), "");
}

TEST_F(ResourceHandles, LoadResourceStringTakesOnlyTheTextFromALargerHandle) {
    // A request for 43 bytes now yields a handle of 1043, so the handle's size cannot serve as the
    // length of the text.
    host.extraBytes = 1000;
    auto s = MakePString("old");
    LoadResourceString(host.Table(), VEXA_INTEGER_RANGE_STRING, s.get());
    EXPECT_EQ(TerminatedText(*s), kIntegerRange);
    EXPECT_EQ(host.Live(), 0);
    EXPECT_EQ(host.OpenLocks(), 0);
    // The first lock, with flag 1, is for filling the handle; the second, with flag 0, is for
    // reading it into the string.
    EXPECT_EQ(host.lockFlags, (std::vector<uint8_t>{1, 0})) << "filled high, read in place";
}

}  // namespace
