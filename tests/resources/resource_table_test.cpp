// The Linux build's resource table; on Windows the module file's directory is read instead.
#ifndef _WIN32
#include "platform/linux/resource_table.h"

#include <gtest/gtest.h>

#include "tests/resources/module_under_test.h"

namespace {

TEST(ResourceTable, HoldsTheModuleResourcesInUsEnglish) {
    ResourceSet held;
    for (const platform::ResourceEntry& entry : platform::ResourceTable()) {
        held.emplace(Describe(entry.type), Describe(entry.name));
        EXPECT_EQ(entry.language, kUsEnglish)
            << Describe(entry.type) << " " << Describe(entry.name);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(entry.data.bytes) % 4, 0u) << "aligned data";
    }
    EXPECT_EQ(held, ExpectedResources());
}

}  // namespace
#endif
