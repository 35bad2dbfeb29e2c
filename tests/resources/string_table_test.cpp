/*
 * Loads the module's strings through platform::LoadModuleString and checks both the texts and the
 * way they are copied. LoadText does the loading for the parameterized tests and the about text,
 * and checks the returned length on each call. Cases without a usable buffer call the platform
 * function directly, because LoadText needs room for at least one byte.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/resource.h"
#include "resources/resource_ids.h"
#include "tests/resources/module_under_test.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// The longest text the module's dialogs and alerts take; their buffers add a zero.
constexpr int kMaxText = 254;

std::string LoadText(int id, int size = kMaxText + 1) {
    // Filled with 'x' so that an empty result proves a zero was written: a load that left the
    // buffer alone would not read back as "".
    std::vector<char> buffer(size, 'x');
    int length = platform::LoadModuleString(ModuleUnderTest(), id, buffer.data(), size);
    // The returned length leaves out the closing zero. A negative return becomes a huge unsigned
    // number here and fails the comparison.
    EXPECT_EQ(std::string(buffer.data()).size(), std::size_t(length)) << "string " << id;
    return buffer.data();
}

struct StringCase {
    int id;
    const char* text;  // in the ANSI code page, Windows-1252
};

class MessageStrings : public ::testing::TestWithParam<StringCase> {};

TEST_P(MessageStrings, LoadWithTheirExactTexts) {
#ifdef _WIN32
    // The \xAE in the host version text is the registered sign in code page 1252; under another
    // ANSI code page the same character may load as a different byte.
    if (GetACP() != 1252) GTEST_SKIP() << "the expected texts are in code page 1252";
#endif
    EXPECT_EQ(LoadText(GetParam().id), GetParam().text);
}

// Each id serves as the test's name, so an id may appear only once. The ^0, ^1 and ^2 marks and
// the backslashes are part of the stored texts and are compared as they stand.
INSTANTIATE_TEST_SUITE_P(
    Ids, MessageStrings,
    ::testing::Values(
        StringCase{VEXA_INTEGER_RANGE_STRING, "An integer is required between ^1 and ^2."},
        StringCase{VEXA_DECIMAL_RANGE_STRING, "A decimal number is required between ^1 and ^2."},
        StringCase{VEXA_HOST_VERSION_STRING,
                   "This plug-in requires Orvane Canvion\xAE ^1 or later functionality."},
        StringCase{VEXA_INCOMPATIBLE_HOST_STRING,
                   "This plug-in is incompatible with this version of the host program."},
        StringCase{VEXA_MISSING_SUITE_STRING, "the required suite \\'^0\\' is unavailable"}),
    [](const ::testing::TestParamInfo<StringCase>& info) { return std::to_string(info.param.id); });

TEST(AboutText, SevenLinesThatFitTheAboutBox) {
    // The buffer is far larger than kMaxText, so a text that is too long fails the next check
    // instead of being cut to fit.
    std::string text = LoadText(VEXA_ABOUT_TEXT_STRING, 1000);
    EXPECT_LE(text.size(), std::size_t(kMaxText));
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A line break at the very end of the text would not add an eighth, empty line.
    for (std::string line; std::getline(in, line, '\n');)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 7u) << text;
    EXPECT_EQ(lines[0], "VEXA 3.0");
    EXPECT_EQ(lines[1], "");
    // Searching backwards from position 0 can only match at the start, so this tests the prefix.
    EXPECT_EQ(lines[2].rfind("Version VX ", 0), 0u) << lines[2];
    EXPECT_EQ(lines[2].back(), ')') << lines[2];
    EXPECT_NE(lines[3], "");
    EXPECT_NE(lines[4], "");
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "VEXA");
}

struct LoadCase {
    const char* name;
    int id;
    int size;
    const char* text;
};

class StringLoading : public ::testing::TestWithParam<LoadCase> {};

TEST_P(StringLoading, CopiesWhatFitsAndEndsWithZero) {
    EXPECT_EQ(LoadText(GetParam().id, GetParam().size), GetParam().text);
}

// Size 5 leaves room for four characters and the zero, hence "An i"; the full text has 41
// characters, so 42 is the exact fit. The last case has an existing id in its low 16 bits and must
// still load nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, StringLoading,
    ::testing::Values(LoadCase{"Truncated", VEXA_INTEGER_RANGE_STRING, 5, "An i"},
                      LoadCase{"OneByteBuffer", VEXA_INTEGER_RANGE_STRING, 1, ""},
                      LoadCase{"ExactFit", VEXA_INTEGER_RANGE_STRING, 42,
                               "An integer is required between ^1 and ^2."},
                      LoadCase{"MissingInHeldBlock", VEXA_ABOUT_TEXT_STRING + 1, 100, ""},
                      LoadCase{"MissingBlock", 100, 100, ""}, LoadCase{"Negative", -16990, 100, ""},
                      LoadCase{"BeyondSixteenBits", 0x10000 + VEXA_INTEGER_RANGE_STRING, 100, ""}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

// A size of zero or less, or a null buffer, must return 0. The 'x' shows that not even a closing
// zero was written.
TEST(StringLoading, NoBufferGetsNothingWritten) {
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(platform::LoadModuleString(ModuleUnderTest(), VEXA_INTEGER_RANGE_STRING, buffer, 0),
              0);
    EXPECT_EQ(platform::LoadModuleString(ModuleUnderTest(), VEXA_INTEGER_RANGE_STRING, buffer, -1),
              0);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(platform::LoadModuleString(ModuleUnderTest(), VEXA_INTEGER_RANGE_STRING, nullptr, 10),
              0);
}

}  // namespace
