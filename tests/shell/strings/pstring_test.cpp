/*
 * Checks the editing operations on length-prefixed strings: appending, prepending, clearing, and
 * converting to and from C strings. The rule behind nearly all of them is that a string keeps at
 * most 254 characters, so that a zero always fits after the text, even when the input came in with
 * 255. Results are read back through a helper that also checks this zero.
 */
#include "shell/strings/pstring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/strings/pstring_samples.h"

namespace {

struct AppendCharCase {
    int length;
    int result;
    std::string lastChars;  // the string's last two characters afterwards
};

class PStringAppendCharTest : public ::testing::TestWithParam<AppendCharCase> {};

TEST_P(PStringAppendCharTest, KeepsAtMost254Characters) {
    const AppendCharCase& c = GetParam();
    // The last two characters tell the outcomes apart: 253 characters become "...bz" (appended),
    // 254 stay "...ab" (full, nothing added), and 255 end in "aa" (the 'b' was cut). The length
    // must be at least 1 here, and at least two characters must remain for the substr below.
    std::string text(c.length - 1, 'a');
    text += 'b';
    auto s = MakePString(text);
    EXPECT_EQ(PStringAppendChar(s.get(), 'z'), c.result);
    std::string after = TerminatedText(*s);
    EXPECT_EQ(after.substr(after.size() - 2), c.lastChars);
}

INSTANTIATE_TEST_SUITE_P(Lengths, PStringAppendCharTest,
                         ::testing::Values(AppendCharCase{253, 254, "bz"},
                                           AppendCharCase{254, 254, "ab"},
                                           AppendCharCase{255, 254, "aa"}));

TEST(PStringAppendRange, CutsAt254) {
    auto s = MakePString(std::string(250, 'x'));
    const char* digits = "0123456789";
    // 250 characters leave room for four, so of the ten digits only 0123 are taken.
    EXPECT_EQ(PStringAppendRange(s.get(), reinterpret_cast<const uint8_t*>(digits), 0, 10), 254);
    EXPECT_EQ(TerminatedText(*s), std::string(250, 'x') + "0123");

    auto source = MakePString("abcdef");
    auto t = MakePString("<");
    // The offset counts from the length byte, so byte 1 is 'a' and offset 2 with count 3 takes
    // "bcd".
    EXPECT_EQ(PStringAppendRange(t.get(), PStringBytes(source.get()), 2, 3), 4);
    EXPECT_EQ(TerminatedText(*t), "<bcd");
    // A negative count adds nothing and returns the unchanged length.
    EXPECT_EQ(PStringAppendRange(t.get(), PStringBytes(source.get()), 1, -2), 4);
    EXPECT_EQ(TerminatedText(*t), "<bcd");
}

// Lengths of the two strings and the text expected of src + dst (append) and of dst + src
// (prepend), cut at 254 characters with the zero kept.
struct JoinCase {
    int srcLength;
    int dstLength;
};

class PStringJoinTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(PStringJoinTest, CutsAt254AndKeepsTheZero) {
    const JoinCase& c = GetParam();
    const std::string src(c.srcLength, 's');
    const std::string dst(c.dstLength, 'd');

    auto appended = MakePString(dst);
    // The temporary source string lives until the end of this statement, so its pointer holds for
    // the whole call.
    PStringAppend(MakePString(src).get(), appended.get());
    EXPECT_EQ(TerminatedText(*appended), (dst + src).substr(0, 254));

    auto prepended = MakePString(dst);
    PStringPrepend(MakePString(src).get(), prepended.get());
    EXPECT_EQ(TerminatedText(*prepended), (src + dst).substr(0, 254));
}

// 100 + 154 fills a string exactly and 100 + 155 is one too many. The row with 0 and 255 shows
// that joining an empty string still cuts the other one to 254.
INSTANTIATE_TEST_SUITE_P(Lengths, PStringJoinTest,
                         ::testing::Values(JoinCase{3, 4}, JoinCase{0, 0}, JoinCase{100, 154},
                                           JoinCase{100, 155}, JoinCase{200, 200},
                                           JoinCase{255, 255}, JoinCase{0, 255}));

// Source and destination are the same object, so the copy must not follow the length or the text
// as they change under it.
TEST(PStringJoin, WithItself) {
    auto s = MakePString("ab");
    PStringAppend(s.get(), s.get());
    EXPECT_EQ(TerminatedText(*s), "abab");
    PStringPrepend(s.get(), s.get());
    EXPECT_EQ(TerminatedText(*s), "abababab");
}

TEST(CStringConversion, RoundTrip) {
    auto s = MakePString(std::string(200, 'q'));
    // Room for 200 characters and the zero; the 'x' filling means that the zero has to come from
    // the call.
    std::vector<char> c(201, 'x');
    PStringToCString(s.get(), c.data());
    EXPECT_EQ(std::string(c.data()), std::string(200, 'q'));

    auto back = MakePString("old");
    CStringToPString("new text", back.get());
    EXPECT_EQ(TerminatedText(*back), "new text");
}

TEST(CStringConversion, LongTextIsCutAt254) {
    const std::string text(300, 'k');
    auto s = MakePString("");
    CStringToPString(text.c_str(), s.get());
    EXPECT_EQ(TerminatedText(*s), std::string(254, 'k'));
}

TEST(PStringClear, EmptiesAndIgnoresNull) {
    auto s = MakePString("abc");
    PStringClear(s.get());
    EXPECT_EQ(TerminatedText(*s), "");
    PStringClear(nullptr);
}

// The result is the same with and without a destination, so it says nothing about whether a copy
// was made.
TEST(ReportString, CopiesWhenGivenAndAlwaysReports) {
    auto src = MakePString(std::string(255, 'r'));
    auto dst = MakePString("old");
    EXPECT_EQ(ReportString(dst.get(), src.get()), -30904);
    EXPECT_EQ(TerminatedText(*dst), std::string(254, 'r'));
    EXPECT_EQ(ReportString(nullptr, src.get()), -30904);
}

}  // namespace
