/*
 * Reads three signed big-endian 32-bit values from the first twelve bytes of a handle, once as
 * text joined by dots and once into separate variables. A handle that is too short or cannot be
 * locked prints as three zeros, while null arguments to HandleReadTriple leave the caller's
 * variables as they were.
 */
#include "shell/handles/handle_triple.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/handles/scripted_host.h"
#include "tests/shell/strings/pstring_samples.h"

namespace {

struct TripleCase {
    const char* name;
    std::vector<uint8_t> bytes;
    bool failLock;
    std::string text;
};

class HandleTripleTest : public ::testing::TestWithParam<TripleCase> {};

TEST_P(HandleTripleTest, ReadsThreeBigEndianValues) {
    const TripleCase& c = GetParam();
    ScriptedHost host;
    HostHandle handle = host.Holding(c.bytes);
    host.failLock = c.failLock;
    auto s = MakePString("old");
    HandleTripleToPString(host.Table(), handle, s.get());
    EXPECT_EQ(TerminatedText(*s), c.text);
    EXPECT_EQ(host.OpenLocks(), 0);
}

// In Signed, FF FF FF FF is -1, 80 00 00 00 is the lowest int32_t, 01 02 03 04 is 16909060, and
// the thirteenth byte is ignored. ElevenBytes holds an intact 4 at its start, yet one missing byte
// turns all three values to zero.
INSTANTIATE_TEST_SUITE_P(
    Handles, HandleTripleTest,
    ::testing::Values(TripleCase{"Version", {0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 1}, false, "4.0.1"},
                      TripleCase{"Signed",
                                 {0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0, 0, 0, 1, 2, 3, 4, 9},
                                 false,
                                 "-1.-2147483648.16909060"},
                      TripleCase{"ElevenBytes", {0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0}, false, "0.0.0"},
                      TripleCase{
                          "FailedLock", {0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0, 6}, true, "0.0.0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HandleReadTriple, NullArgumentsLeaveTheValues) {
    ScriptedHost host;
    HostHandle handle = host.Holding({0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0, 6});
    int32_t a = 7, b = 8, c = 9;
    HandleReadTriple(host.Table(), nullptr, &a, &b, &c);
    // One null output stops the whole read, so a and c keep their values too.
    HandleReadTriple(host.Table(), handle, &a, nullptr, &c);
    EXPECT_EQ(a, 7);
    EXPECT_EQ(c, 9);
    HandleReadTriple(host.Table(), handle, &a, &b, &c);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(c, 6);
}

}  // namespace
