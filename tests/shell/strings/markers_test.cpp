/*
 * Checks the replacement of the markers ^0, ^1 and ^2 in a Pascal string by up to three texts.
 * Each case builds the string and its replacements, substitutes in place, then compares both the
 * returned length and the terminated text with the expected result.
 */
#include "shell/strings/markers.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/shell/strings/pstring_samples.h"

namespace {

struct MarkerCase {
    const char* name;
    std::string text;
    const char* r0;  // null for no replacement
    const char* r1;
    const char* r2;
    std::string result;
};

// Keeps a null replacement distinct from an empty one, so that both can be passed on; either
// removes its marker.
std::unique_ptr<PString> Replacement(const char* text) {
    return text == nullptr ? nullptr : MakePString(text);
}

class SubstituteMarkersTest : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(SubstituteMarkersTest, ReplacesEachMarkerOnce) {
    const MarkerCase& c = GetParam();
    auto s = MakePString(c.text);
    auto r0 = Replacement(c.r0), r1 = Replacement(c.r1), r2 = Replacement(c.r2);
    EXPECT_EQ(SubstituteMarkers(s.get(), r0.get(), r1.get(), r2.get()), c.result.size());
    EXPECT_EQ(TerminatedText(*s), c.result);
}

// Inserted text is not scanned again: in "^^0" the second caret and the 0 become "1", and the
// resulting "^1" stays although a text for ^1 is given. CutAt254 has 248 dots, which leaves room
// for 6 of the 10 digits and none for the "!".
INSTANTIATE_TEST_SUITE_P(
    Texts, SubstituteMarkersTest,
    ::testing::Values(MarkerCase{"Range", "An integer is required between ^1 and ^2.", nullptr, "0",
                                 "255", "An integer is required between 0 and 255."},
                      MarkerCase{"EmptyRemoves", "x^1y", nullptr, "", nullptr, "xy"},
                      MarkerCase{"NullCountsAsEmpty", "x^0y", nullptr, nullptr, nullptr, "xy"},
                      MarkerCase{"DoubleCaret", "^^1", nullptr, "A", nullptr, "^A"},
                      MarkerCase{"NotMarkers", "^3 ^ ^a^", "0", "1", "2", "^3 ^ ^a^"},
                      MarkerCase{"ReplacementsStayAsTheyAre", "^1|^2", nullptr, "^2", "^1",
                                 "^2|^1"},
                      MarkerCase{"CaretBeforeReplacement", "^^0", "1", "x", nullptr, "^1"},
                      MarkerCase{"Repeated", "^1^1", nullptr, "ab", nullptr, "abab"},
                      MarkerCase{"CutAt254", std::string(248, '.') + "^1!", nullptr, "0123456789",
                                 nullptr, std::string(248, '.') + "012345"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
