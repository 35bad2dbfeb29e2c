/*
 * Reads the built Windows module as a plain file and checks what it exports, what it imports and
 * which resources it holds. The fixture parses the file afresh before each test, or skips the test
 * when the file is absent. The last test fetches each resource a second time through the
 * platform's look-up and compares the bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <string>

#include "platform/resource.h"
#include "tests/resources/module_under_test.h"
#include "tests/resources/pe_file.h"

namespace {

class ModuleFile : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::ifstream(ModuleFilePath())) {
            // Skipping here returns from the set-up and keeps the test body from running; going on
            // would make the parser throw.
            GTEST_SKIP() << ModuleFilePath() << " is absent: build the Windows preset first";
        }
        file = ReadPeFile(ModuleFilePath());
    }

    PeFile file;
};

std::string Lower(std::string text) {
    // Taken as unsigned char because std::tolower is undefined for negative values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool IsSystemLibrary(const std::string& name) {
    static const std::set<std::string> system = {
        "kernel32.dll", "user32.dll",   "gdi32.dll",    "advapi32.dll", "shell32.dll",
        "ole32.dll",    "oleaut32.dll", "comctl32.dll", "version.dll",  "msvcrt.dll",
        "ucrtbase.dll", "ntdll.dll",    "shlwapi.dll",  "bcrypt.dll"};
    std::string lower = Lower(name);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    return system.count(lower) > 0 || lower.rfind("api-ms-win-", 0) == 0;
}

TEST_F(ModuleFile, ExportsPluginMainAloneAtOrdinalOne) {
    EXPECT_EQ(file.exportName, "VEXAPL.qzf");
    // Counts the function table, while the list below holds only named exports; one of each rules
    // out a second export by ordinal alone.
    EXPECT_EQ(file.exportedFunctions, 1u);
    ASSERT_EQ(file.exports.size(), 1u);
    EXPECT_EQ(file.exports[0].name, "PluginMain");
    EXPECT_EQ(file.exports[0].ordinal, 1u);
}

TEST_F(ModuleFile, ImportsOnlySystemLibraries) {
    // With no imports at all, the loop below would pass without checking anything.
    EXPECT_FALSE(file.imports.empty());
    for (const std::string& library : file.imports) {
        EXPECT_TRUE(IsSystemLibrary(library)) << library << " is not a system library";
    }
}

TEST_F(ModuleFile, HoldsTheModuleResourcesInUsEnglish) {
    ResourceSet held;
    for (const PeResource& resource : file.resources) {
        held.emplace(Describe(resource.type), Describe(resource.name));
        EXPECT_EQ(resource.language, kUsEnglish)
            << Describe(resource.type) << " " << Describe(resource.name);
    }
    EXPECT_EQ(held, ExpectedResources());
}

// On Linux this compares the resource table with the Windows module: both builds serve the same
// bytes. On Windows it compares the file's resource directory with the system's reading of it.
TEST_F(ModuleFile, ResourcesReadBackByteForByteThroughTheLookUps) {
    for (const PeResource& resource : file.resources) {
        // A parsed name with empty text is a number.
        auto key = [](const PeName& n) {
            return n.text.empty() ? platform::ResourceName(n.number)
                                  : platform::ResourceName(n.text.c_str());
        };
        EXPECT_EQ(ModuleResource(key(resource.type), key(resource.name)), resource.bytes)
            << Describe(resource.type) << " " << Describe(resource.name);
    }
}

}  // namespace
