/*
 * Covers both directions between handles and text: two readers copy a handle's bytes into a C
 * buffer or a Pascal string, and two writers build a handle from text. Handles hold the bare
 * characters, so the readers take the length from the handle's size, cut it to what fits and add
 * the zero themselves. A handle that cannot be read yields empty text, and one that cannot be
 * filled is disposed of again. The lock and live counts of ScriptedHost show that nothing is left
 * behind.
 */
#include "shell/handles/handle_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/handles/scripted_host.h"
#include "tests/shell/strings/pstring_samples.h"

namespace {

// Repeats a to z without a terminator, so lost or shifted characters show up in a comparison.
std::vector<uint8_t> Letters(size_t count) {
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>('a' + i % 26);
    return bytes;
}

std::string LettersText(size_t count) {
    std::vector<uint8_t> bytes = Letters(count);
    return std::string(bytes.begin(), bytes.end());
}

// Each value other than None makes the test body break one thing before the call.
enum class Trouble { None, NullHandle, NegativeSize, FailedLock };

struct CStringCase {
    const char* name;
    size_t handleBytes;
    size_t bufferSize;
    Trouble trouble;
    std::string expected;  // the buffer's bytes afterwards
};

class HandleToCStringTest : public ::testing::TestWithParam<CStringCase> {};

TEST_P(HandleToCStringTest, CopiesWhatFitsAndAZero) {
    const CStringCase& c = GetParam();
    ScriptedHost host;
    HostHandle handle =
        c.trouble == Trouble::NullHandle ? nullptr : host.Holding(Letters(c.handleBytes));
    // Overrides are keyed by handle, so this has to follow Holding.
    if (c.trouble == Trouble::NegativeSize) host.reported[handle] = -5;
    host.failLock = c.trouble == Trouble::FailedLock;
    // On the heap in exactly its size, so a write past it is caught.
    std::vector<char> buffer(c.bufferSize, '#');
    HandleToCString(host.Table(), handle, buffer.data(), buffer.size());
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), c.expected);
    EXPECT_EQ(host.OpenLocks(), 0);
}

// Cut puts 10 letters into 4 bytes: three letters and the zero. The unreadable handles write two
// zeros and leave the remaining # marks alone. A buffer of one byte is not touched at all, not
// even for a terminator. The explicit lengths keep the zeros inside the expected strings.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandleToCStringTest,
    ::testing::Values(
        CStringCase{"Cut", 10, 4, Trouble::None, std::string("abc\0", 4)},
        CStringCase{"Fits", 3, 6, Trouble::None, std::string("abc\0##", 6)},
        CStringCase{"NullHandle", 3, 4, Trouble::NullHandle, std::string("\0\0##", 4)},
        CStringCase{"NegativeSize", 3, 4, Trouble::NegativeSize, std::string("\0\0##", 4)},
        CStringCase{"FailedLock", 3, 4, Trouble::FailedLock, std::string("\0\0##", 4)},
        CStringCase{"TwoBytes", 10, 2, Trouble::None, std::string("a\0", 2)},
        CStringCase{"OneByte", 10, 1, Trouble::None, "#"},
        CStringCase{"NoBuffer", 10, 0, Trouble::None, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HandleToPString, KeepsAtMost254Characters) {
    ScriptedHost host;
    auto s = MakePString("old");
    HandleToPString(host.Table(), host.Holding(Letters(300)), s.get());
    EXPECT_EQ(TerminatedText(*s), LettersText(254));

    // Five letters go over the 254 already there, so the old length must be replaced too.
    HandleToPString(host.Table(), host.Holding(Letters(5)), s.get());
    EXPECT_EQ(TerminatedText(*s), "abcde");
    EXPECT_EQ(host.OpenLocks(), 0);
}

TEST(HandleToPString, EmptyWhenNothingCanBeRead) {
    ScriptedHost host;
    auto s = MakePString("old");
    HandleToPString(host.Table(), nullptr, s.get());
    EXPECT_EQ(TerminatedText(*s), "");

    HostHandle negative = host.Holding(Letters(5));
    host.reported[negative] = -1;
    // Filled again, because the call before left the string empty and would hide a call that
    // writes nothing.
    s = MakePString("old");
    HandleToPString(host.Table(), negative, s.get());
    EXPECT_EQ(TerminatedText(*s), "");

    host.failLock = true;
    s = MakePString("old");
    HandleToPString(host.Table(), host.Holding(Letters(5)), s.get());
    EXPECT_EQ(TerminatedText(*s), "");
}

TEST(TextToHandle, HoldsTheCharactersOnly) {
    ScriptedHost host;
    HostHandle fromC = CStringToHandle(host.Table(), "abcde");
    ASSERT_NE(fromC, nullptr);
    EXPECT_EQ(host.Bytes(fromC), Letters(5));

    auto s = MakePString(LettersText(254));
    HostHandle fromP = PStringToHandle(host.Table(), s.get());
    ASSERT_NE(fromP, nullptr);
    EXPECT_EQ(host.Bytes(fromP), Letters(254));

    // Empty text still gives a live handle of zero bytes; null is kept for failure.
    HostHandle empty = CStringToHandle(host.Table(), "");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(host.Bytes(empty).empty());
    EXPECT_EQ(host.OpenLocks(), 0);
}

TEST(TextToHandle, ThroughTheFallback) {
    HostHandle handle = CStringToHandle(nullptr, "abcde");
    ASSERT_NE(handle, nullptr);
    auto s = MakePString("");
    HandleToPString(nullptr, handle, s.get());
    EXPECT_EQ(TerminatedText(*s), "abcde");
    // No ScriptedHost owns this handle, so the test must dispose of it through the same null
    // table.
    HandleDispose(nullptr, handle);
}

TEST(TextToHandle, UnfilledHandleIsGivenBack) {
    ScriptedHost host;
    host.failLock = true;
    EXPECT_EQ(CStringToHandle(host.Table(), "abc"), nullptr);
    auto s = MakePString("abc");
    EXPECT_EQ(PStringToHandle(host.Table(), s.get()), nullptr);
    // Both handles were allocated before their lock failed, so a count of zero means that each was
    // disposed of.
    EXPECT_EQ(host.Live(), 0);

    host.failLock = false;
    host.failNew = true;
    EXPECT_EQ(CStringToHandle(host.Table(), "abc"), nullptr);
}

}  // namespace
