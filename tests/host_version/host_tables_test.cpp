/*
 * Checks the tables and small conversions behind the host identification: families of codes,
 * internal names, version text, build stage, platform and the packed version. Each function is
 * called directly with literal input, so no version resource is read here. The expected values fix
 * details that callers depend on, such as which row wins for a shortened name and where each
 * number sits in the packed word.
 */
#include "shell/host_identity/host_tables.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>

#include "shell/host_identity/host_version.h"
#include "shell/host_identity/version_text.h"
#include "tests/host_version/version_variants.h"

namespace {

using versiontest::Code;

// The table is one flat run of codes in which a 0 ends each family. Every 0 therefore opens a new
// list, and the one opened by the final 0 is empty and has to be dropped before counting.
TEST(HostTables, NineFamiliesOfWhichOneIsTheHostAlone) {
    std::vector<std::vector<int32_t>> families(1);
    for (int32_t code : HostFamilyTable) {
        if (code == 0)
            families.emplace_back();
        else
            families.back().push_back(code);
    }
    families.pop_back();  // after the last 0
    ASSERT_EQ(families.size(), 9u);
    std::vector<size_t> sizes;
    for (const auto& family : families)
        sizes.push_back(family.size());
    // Sorting makes the check independent of the order of the families in the table.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<size_t>{1, 1, 1, 1, 1, 1, 1, 3, 4}));
    EXPECT_NE(std::find(families.begin(), families.end(), std::vector<int32_t>{Code("9QZK")}),
              families.end());
    EXPECT_EQ(kHostSignature, Code("9QZK"));
}

struct NameCase {
    const char* internalName;
    int32_t signature;
};

class InternalName : public ::testing::TestWithParam<NameCase> {};

// Matching ignores case and lets the given name be shorter than the row, not longer: "Canv" finds
// the host, "CanvionX" finds nothing. As the first match wins, "Lumetta" gives its own code only
// while its row precedes the one for "LumettaPro".
TEST_P(InternalName, NamesTheFirstRowItEqualsOrPrefixes) {
    EXPECT_EQ(HostCodeFromInternalName(GetParam().internalName), GetParam().signature);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, InternalName,
    ::testing::Values(NameCase{"Canvion", Code("9QZK")}, NameCase{"CANVION", Code("9QZK")},
                      NameCase{"CanvionServer", Code("9QZS")}, NameCase{"Canv", Code("9QZK")},
                      NameCase{"LumettaPro", Code("LMTP")}, NameCase{"Lumetta", Code("LMTA")},
                      NameCase{"CanvionX", 0}, NameCase{"Unknown", 0}, NameCase{"", 0}));

struct TextCase {
    const char* text;
    int32_t splitAbove;
    uint8_t major, minor, fix;
};

class VersionText : public ::testing::TestWithParam<TextCase> {};

TEST_P(VersionText, GivesMajorMinorAndFix) {
    HostVersionInfo info{};
    ReadVersionText(GetParam().text, GetParam().splitAbove, info);
    // The int conversion makes a failure print a number; a uint8_t would be printed as a
    // character.
    EXPECT_EQ(int{info.major}, GetParam().major);
    EXPECT_EQ(int{info.minor}, GetParam().minor);
    EXPECT_EQ(int{info.fix}, GetParam().fix);
}

// The two split limits part ways at "6.10": under kStringTableSplit the 10 stays whole as the fix,
// under kRawScanSplit it becomes minor 1 and fix 0. "5.52" is above both limits and gives 5 and 2
// either way.
INSTANTIATE_TEST_SUITE_P(
    BothPaths, VersionText,
    ::testing::Values(
        TextCase{"5.5", kStringTableSplit, 5, 5, 0}, TextCase{"5.5", kRawScanSplit, 5, 5, 0},
        TextCase{"6.01", kStringTableSplit, 6, 0, 1}, TextCase{"6.01", kRawScanSplit, 6, 0, 1},
        TextCase{"5.52", kStringTableSplit, 5, 5, 2}, TextCase{"5.52", kRawScanSplit, 5, 5, 2},
        TextCase{"7.0.1", kStringTableSplit, 0, 1, 0}, TextCase{"7.0.1", kRawScanSplit, 0, 1, 0},
        TextCase{"6.10", kStringTableSplit, 6, 0, 10}, TextCase{"6.10", kRawScanSplit, 6, 1, 0},
        TextCase{"8", kStringTableSplit, 8, 0, 0}, TextCase{"", kStringTableSplit, 0, 0, 0}));

// The first argument masks the second, and debug wins over pre-release when both bits remain.
TEST(HostVersion, FlagsGiveTheBuildStage) {
    EXPECT_EQ(BuildStageFromFlags(0x3F, 0x1), kDebugBuild);
    EXPECT_EQ(BuildStageFromFlags(0x3F, 0x3), kDebugBuild);
    EXPECT_EQ(BuildStageFromFlags(0x3F, 0x2), kPreReleaseBuild);
    EXPECT_EQ(BuildStageFromFlags(0x2, 0x3), kPreReleaseBuild) << "debug masked out";
    EXPECT_EQ(BuildStageFromFlags(0x0, 0x3), kReleaseBuild);
    EXPECT_EQ(BuildStageFromFlags(0x3F, 0x0), kReleaseBuild);
}

// The value is compared whole, not bit by bit: 0x00040004 contains the NT bit and still counts as
// other.
TEST(HostVersion, TheTargetSystemGivesThePlatformCode) {
    EXPECT_EQ(PlatformFromFileOS(0x00040000), kPlatformNt);
    EXPECT_EQ(PlatformFromFileOS(0x1), kPlatformWindows16);
    EXPECT_EQ(PlatformFromFileOS(0x00040004), kPlatformOther) << "combined values";
    EXPECT_EQ(PlatformFromFileOS(0), kPlatformOther);
}

// Packed in unsigned arithmetic: majors of 128 and more set the sign bit without overflow.
TEST(HostVersion, PackingKeepsEveryMajor) {
    // 200 is 0xC8 in the top byte, followed by one hex digit each for minor 1 and fix 2; the final
    // A goes with kPlatformNt.
    HostVersionInfo info{Code("9QZK"), 200, 1, 2, kReleaseBuild, kPlatformNt};
    EXPECT_EQ(static_cast<uint32_t>(PackedHostVersion(info)), 0xC812000Au);
    // 17 is 0x11, one digit too wide, so its upper 1 is added to 0xC8 and gives 0xC9.
    info.minor = 17;  // spills into the major's low bits
    EXPECT_EQ(static_cast<uint32_t>(PackedHostVersion(info)), 0xC912000Au);
}

}  // namespace
