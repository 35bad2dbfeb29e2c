#include "shell/host_identity/host_version.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/failing_new.h"
#include "tests/host_version/version_variants.h"

#if !defined(_WIN32)
#include <cstring>
#include <string>

#include "platform/linux/executable_file.h"
#endif

namespace {

using versiontest::Code;
using versiontest::Variant;

class VersionVariant : public ::testing::TestWithParam<Variant> {
  protected:
    void SetUp() override {
        if (!versiontest::UseVariant(GetParam())) GTEST_SKIP() << "another program's variant";
    }
};

TEST_P(VersionVariant, ReadsTheExecutablesVersionResource) {
    HostVersionInfo info{};
    EXPECT_EQ(ReadHostVersionInfo(info), 0);
    EXPECT_EQ(info, GetParam().expected);
}

TEST_P(VersionVariant, FamiliesAnswerWithThePackedVersionOrZero) {
    EXPECT_EQ(QueryHostVersion(GetParam().familyKey), GetParam().packed);
    EXPECT_TRUE(hostVersionTried);
    EXPECT_EQ(QueryHostVersion(Code("RSTX")), 0) << "another family";
    EXPECT_EQ(QueryHostVersion(Code("ZZZZ")), 0) << "a key the table does not hold";
    EXPECT_EQ(QueryHostVersion(0), 0);
    const int32_t noCodes[] = {0};
    EXPECT_EQ(MatchHostFamily(noCodes), 0) << "an empty run";
}

INSTANTIATE_TEST_SUITE_P(Variants, VersionVariant, ::testing::ValuesIn(versiontest::Variants()),
                         [](const auto& info) { return std::string(info.param.name); });

// The run a key names starts at the key and ends with its group: the server edition, the second
// of the host's three siblings, is found from the group's first key and its own, not from the
// third's.
TEST(HostVersion, AKeyFromTheMiddleOfItsGroupStartsTheRunThere) {
    const Variant& scan = versiontest::Variants()[1];
    if (!versiontest::UseVariant(scan)) GTEST_SKIP() << "another program's variant";
    ASSERT_EQ(scan.expected.hostCode, Code("9QZS"));
    EXPECT_EQ(QueryHostVersion(Code("9QZE")), scan.packed);
    EXPECT_EQ(QueryHostVersion(Code("9QZS")), scan.packed);
    EXPECT_EQ(QueryHostVersion(Code("9QZP")), 0);
}

// A failed allocation clears the record for the whole load; the read is not repeated.
TEST(HostVersion, NoMemoryForTheVersionDataLeavesEveryQueryAtZero) {
    const Variant& main = versiontest::Variants().front();
    if (!versiontest::UseVariant(main)) GTEST_SKIP() << "another program's variant";
    HostVersionInfo info{};
    failing_new::FailAt(1);
    EXPECT_EQ(ReadHostVersionInfo(info), -108);
    failing_new::FailAt(1);
    EXPECT_EQ(QueryHostVersion(main.familyKey), 0);
    failing_new::FailAt(0);
    EXPECT_EQ(HostVersion, HostVersionInfo{});
    EXPECT_EQ(QueryHostVersion(main.familyKey), 0) << "read once per load";
}

#if !defined(_WIN32)

// The emulated executable with a variant's resource, optionally changed, and the size the
// platform reports for it.
class EmulatedVersion : public ::testing::Test {
  protected:
    void TearDown() override { platform::OverrideVersionDataSize(std::nullopt); }

    HostVersionInfo Read(const std::vector<uint8_t>& resource, std::optional<uint32_t> size,
                         int16_t expectedResult = 0) {
        platform::SetEmulatedExecutable(kPath, resource);
        platform::OverrideVersionDataSize(size);
        HostVersionInfo info{};
        EXPECT_EQ(ReadHostVersionInfo(info), expectedResult);
        return info;
    }

    static constexpr const char* kPath = "/opt/canvion/canvion";
    const Variant& main = versiontest::Variants()[0];
    const Variant& scan = versiontest::Variants()[1];
};

// Sizes of 32768 bytes and more are kept whole; sizes the platform cannot give are refused.
TEST_F(EmulatedVersion, DataSizesAreKeptWholeAndImpossibleOnesRefused) {
    const std::vector<uint8_t> resource = versiontest::VariantResource(main.name);
    EXPECT_EQ(Read(resource, 32768), main.expected);
    EXPECT_EQ(Read(resource, 65535), main.expected);
    EXPECT_EQ(Read(resource, 0x40000), main.expected);
    EXPECT_EQ(Read(resource, 0x40001), HostVersionInfo{});
    EXPECT_EQ(Read(resource, 0), HostVersionInfo{});
    EXPECT_EQ(Read({}, std::nullopt), HostVersionInfo{}) << "no version resource";
}

// Data cut short: values the data states beyond what was read are not found, and nothing past
// the block is read.
TEST_F(EmulatedVersion, ValuesBeyondTheDataAreNotFound) {
    const std::vector<uint8_t> resource = versiontest::VariantResource(main.name);
    HostVersionInfo expected{};
    expected.buildStage = main.expected.buildStage;
    expected.platformCode = main.expected.platformCode;
    EXPECT_EQ(Read(resource, 120), expected) << "the fixed part alone fits";
    EXPECT_EQ(Read(resource, 60), HostVersionInfo{}) << "not even the fixed part fits";
}

TEST_F(EmulatedVersion, AFixedPartWithoutItsSignatureIsNotFound) {
    std::vector<uint8_t> resource = versiontest::VariantResource(main.name);
    const uint8_t signature[] = {0xBD, 0x04, 0xEF, 0xFE};
    auto at =
        std::search(resource.begin(), resource.end(), std::begin(signature), std::end(signature));
    ASSERT_NE(at, resource.end());
    *at = 0;
    HostVersionInfo expected = main.expected;
    expected.buildStage = 0;
    expected.platformCode = 0;
    EXPECT_EQ(Read(resource, std::nullopt), expected);
}

// A fixed part the platform hands at an address not aligned to 4 bytes is read without relying
// on its alignment. The emulation copies a root marked as text after the data, so the data's
// size decides the address; the copy holds no signature, and the text value hides the tree.
TEST_F(EmulatedVersion, AFixedPartAtAnyAddressIsRead) {
    std::vector<uint8_t> resource = versiontest::VariantResource(main.name);
    resource[4] = 1;  // the root's type: text
    for (int extra = 0; extra < 4; ++extra) {
        EXPECT_EQ(Read(resource, std::nullopt), HostVersionInfo{}) << extra << " bytes after it";
        resource.push_back(0);
    }
}

// The raw scan reads a value only where the block holds it: cut right after the internal name's
// key, the name is not found while the file version before it still is; cut inside the name,
// the part the block holds is read (and "C" is a prefix of the host's own name).
TEST_F(EmulatedVersion, TheRawScanReadsOnlyWithinTheBlock) {
    const std::vector<uint8_t> resource = versiontest::VariantResource(scan.name);
    const char key[] = "InternalName";
    auto at = std::search(resource.begin(), resource.end(), key, key + std::strlen(key));
    ASSERT_NE(at, resource.end());
    const uint32_t p = static_cast<uint32_t>(at - resource.begin());
    HostVersionInfo expected = scan.expected;
    expected.hostCode = 0;
    EXPECT_EQ(Read(resource, p + 15), expected);
    EXPECT_EQ(Read(resource, p + 16 + 13), scan.expected) << "all of CanvionServer fits";
    expected.hostCode = Code("9QZK");
    EXPECT_EQ(Read(resource, p + 17), expected) << "only its C fits";
}

// A path that does not fit the buffer would name another file: nothing is read.
TEST_F(EmulatedVersion, AnOverlongExecutablePathIsRefused) {
    const std::vector<uint8_t> resource = versiontest::VariantResource(main.name);
    platform::SetEmulatedExecutable("/" + std::string(254, 'p'), resource);
    HostVersionInfo info{};
    EXPECT_EQ(ReadHostVersionInfo(info), 0);
    EXPECT_EQ(info, main.expected) << "255 characters fit";
    platform::SetEmulatedExecutable("/" + std::string(255, 'p'), resource);
    EXPECT_EQ(ReadHostVersionInfo(info), 0);
    EXPECT_EQ(info, HostVersionInfo{});
}

TEST_F(EmulatedVersion, TheResourceIsReadOncePerLoad) {
    ASSERT_TRUE(versiontest::UseVariant(main));
    EXPECT_EQ(QueryHostVersion(main.familyKey), main.packed);
    platform::SetEmulatedExecutable(kPath, versiontest::VariantResource(scan.name));
    EXPECT_EQ(QueryHostVersion(main.familyKey), main.packed);
    EXPECT_EQ(QueryHostVersion(scan.familyKey), 0);
}

#endif

}  // namespace
