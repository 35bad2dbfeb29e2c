#include "shell/strings/markers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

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

void PrintTo(const MarkerCase& c, std::ostream* out) {
    *out << c.name;
}

// Keeps a null replacement distinct from an empty one, so that both can be passed on; either
// removes its marker.
std::unique_ptr<PString> Replacement(const char* text) {
    return text == nullptr ? nullptr : MakePString(text);
}

// One substitution with texts of its own.
struct Substitution {
    std::unique_ptr<PString> s, r0, r1, r2;
    uint8_t length = 0;
};

// Runs the substitution on a thread of its own and gives it a few seconds: one that does not
// end (a marker inside a replacement expanded again and again) fails the case instead of
// hanging it, and the thread left behind holds the texts it works on.
bool SubstitutesWithin(const std::shared_ptr<Substitution>& work) {
    constexpr auto kLimit = std::chrono::seconds(5);
    std::promise<void> done;
    std::future<void> ended = done.get_future();
    std::thread([work, done = std::move(done)]() mutable {
        work->length =
            SubstituteMarkers(work->s.get(), work->r0.get(), work->r1.get(), work->r2.get());
        done.set_value();
    }).detach();
    return ended.wait_for(kLimit) == std::future_status::ready;
}

class SubstituteMarkersTest : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(SubstituteMarkersTest, ReplacesEachMarkerOnce) {
    const MarkerCase& c = GetParam();
    auto work = std::make_shared<Substitution>(
        Substitution{MakePString(c.text), Replacement(c.r0), Replacement(c.r1), Replacement(c.r2)});
    ASSERT_TRUE(SubstitutesWithin(work)) << "the substitution does not end";
    EXPECT_EQ(work->length, c.result.size());
    EXPECT_EQ(TerminatedText(*work->s), c.result);
}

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
                      MarkerCase{"MarkerInItsOwnReplacement", "^1", nullptr, "a^1", nullptr, "a^1"},
                      MarkerCase{"CaretEndingAReplacement", "^12", nullptr, "^", "Z", "^2"},
                      MarkerCase{"CaretBeforeReplacement", "^^0", "1", "x", nullptr, "^1"},
                      MarkerCase{"Repeated", "^1^1", nullptr, "ab", nullptr, "abab"},
                      MarkerCase{"CutAt254", std::string(248, '.') + "^1!", nullptr, "0123456789",
                                 nullptr, std::string(248, '.') + "012345"}),
    [](const auto& info) { return std::string(info.param.name); });

// A text without markers, 255 characters long or without its zero, still ends as every result.
TEST(SubstituteMarkers, TextWithoutMarkersIsCutAndTerminated) {
    auto full = MakePString(std::string(255, 'x'));
    EXPECT_EQ(SubstituteMarkers(full.get(), nullptr, nullptr, nullptr), 254);
    EXPECT_EQ(TerminatedText(*full), std::string(254, 'x'));

    auto open = MakePString("no markers");
    open->text[open->length] = 0x7F;
    EXPECT_EQ(SubstituteMarkers(open.get(), nullptr, nullptr, nullptr), 10);
    EXPECT_EQ(TerminatedText(*open), "no markers");
}

}  // namespace
