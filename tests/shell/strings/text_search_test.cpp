/*
 * Checks a text search over C strings, raw memory blocks and length-prefixed strings. It returns
 * the offset of the match or -1, and reads no further than the limit it is given. The scan goes
 * forward once, and a match counts only if the text ends where the pattern does or earlier.
 */
#include "shell/strings/text_search.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/shell/strings/pstring_samples.h"

namespace {

struct FindCase {
    const char* text;
    const char* pattern;
    bool ignoreCase;
    int result;
};

class FindTextInString : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindTextInString, ScansForwardOnce) {
    const FindCase& c = GetParam();
    EXPECT_EQ(FindText(c.text, c.pattern, c.ignoreCase, 255), c.result);
}

// The end decides: "ab" is found in "xab" but not in "abx", where another character follows. If
// the text runs out first, the part matched so far is enough, as with "CANVN" against the longer
// "canvnExtra".
INSTANTIATE_TEST_SUITE_P(
    Cases, FindTextInString,
    ::testing::Values(FindCase{"aab", "ab", false, -1},  // no restart after the mismatch
                      FindCase{"xab", "ab", false, 1}, FindCase{"abx", "ab", false, -1},
                      FindCase{"abc", "cde", false, 2},  // the text ends inside a match
                      FindCase{"", "ab", false, -1}, FindCase{"ABC", "bc", true, 1},
                      FindCase{"ABC", "bc", false, -1}, FindCase{"Hello", "hello", true, 0},
                      FindCase{"CANVN", "canvnExtra", true, 0}));

// A block of exactly `size` bytes on the heap, zero-filled, with text at `at`.
std::vector<char> Block(size_t size, size_t at, const std::string& text) {
    // The text must fit, at + text.size() <= size, because the copy below does not check it.
    std::vector<char> block(size, 0);
    std::memcpy(block.data() + at, text.data(), text.size());
    return block;
}

TEST(FindTextInBlock, ComparesZeroBytesAndReadsNothingPastTheBlock) {
    auto nameThenZero = Block(300, 100, "InternalName");
    EXPECT_EQ(FindText(nameThenZero.data(), "internalname", true, 300), 100);

    auto nameThenText = Block(300, 100, "InternalNameX");
    EXPECT_EQ(FindText(nameThenText.data(), "InternalName", false, 300), -1);

    // The explicit length 4 keeps the zero and the 'c' behind it in the std::string.
    auto zeroInside = Block(300, 10, std::string("ab\0c", 4));
    EXPECT_EQ(FindText(zeroInside.data(), "abc", false, 300), -1);

    // 288 + 12 = 300: the name's last letter is the block's last byte, with no zero to compare
    // after it.
    auto nameAtTheEnd = Block(300, 288, "InternalName");
    EXPECT_EQ(FindText(nameAtTheEnd.data(), "InternalName", false, 300), 288);
}

TEST(FindTextInString, UnterminatedTextEndsAtTheLimit) {
    // The "ab" at 0 is followed by 'c', so only the one at 3 counts, and there the limit stands in
    // for the missing zero.
    std::vector<char> text{'a', 'b', 'c', 'a', 'b'};
    EXPECT_EQ(FindText(text.data(), "ab", false, 5), 3);
    EXPECT_EQ(FindText(text.data(), "ab", false, 0), -1);
}

TEST(PStringFind, SearchesTheCharacters) {
    auto s = MakePString(std::string(252, '.') + "Ab");
    EXPECT_EQ(PStringFind(s.get(), "ab", true), 252);
    EXPECT_EQ(PStringFind(s.get(), "ab", false), -1);

    // 253 + 2 = 255 characters, one too many for a closing zero, so the search itself shortens the
    // string it looks through.
    auto full = MakePString(std::string(253, '.') + "ab");
    EXPECT_EQ(PStringFind(full.get(), "a", false), 253);  // the 'b' was cut
    EXPECT_EQ(TerminatedText(*full), std::string(253, '.') + "a");
}

}  // namespace
