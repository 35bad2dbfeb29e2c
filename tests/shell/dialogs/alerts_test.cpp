/*
 * Checks the text, icon and owner of the alert boxes. ModuleResources supplies the string table
 * and BoxWatch records each box in place of a user's answer, so a test shows an alert and then
 * reads watch.boxes. Both must exist before the alert is shown.
 */
#include "shell/dialogs/alerts.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/message_box.h"
#include "resources/resource_ids.h"
#include "tests/shell/dialogs/dialog_driver.h"

namespace {

PString Text(const char* text) {
    PString s{};
    CStringToPString(text, &s);
    return s;
}

// The string id and both values are valid, so the zero alone keeps the box away. The result 0
// stands for no box, where a shown one gives 1.
TEST(Alerts, EnableZeroShowsNothing) {
    dialogtest::ModuleResources resources;
    dialogtest::BoxWatch watch;
    const PString one = Text("1");
    EXPECT_EQ(ShowAlert(nullptr, 0, VEXA_INTEGER_RANGE_STRING, &one, &one), 0);
    EXPECT_TRUE(watch.boxes.empty());
}

struct AlertCase {
    const char* name;
    int16_t stringId;
    const char* first;   // null: no ^1 value
    const char* second;  // null: no ^2 value
    const char* shown;
};

class AlertText : public ::testing::TestWithParam<AlertCase> {
  protected:
    dialogtest::ModuleResources resources;
};

// Markers without a value, and ids the table lacks, give empty text; the box is still shown.
TEST_P(AlertText, FillsInTheMarkers) {
    dialogtest::BoxWatch watch;
    const PString first = Text(GetParam().first ? GetParam().first : "");
    const PString second = Text(GetParam().second ? GetParam().second : "");
    EXPECT_EQ(ShowAlert(nullptr, 16990, GetParam().stringId, GetParam().first ? &first : nullptr,
                        GetParam().second ? &second : nullptr),
              1);
    // ASSERT, because the lines below read the first box.
    ASSERT_EQ(watch.boxes.size(), 1u);
    EXPECT_EQ(watch.boxes[0].text, GetParam().shown);
    EXPECT_EQ(watch.boxes[0].icon, platform::kWarningIcon);
    EXPECT_EQ(watch.boxes[0].owner, nullptr);
}

// Incompatible passes a value its string has no marker for, and the text stays unchanged. In
// MissingSuite the backslashes belong to the expected text, with the missing value leaving nothing
// between the quotes.
INSTANTIATE_TEST_SUITE_P(
    Strings, AlertText,
    ::testing::Values(
        AlertCase{"Integer", VEXA_INTEGER_RANGE_STRING, "1", "100",
                  "An integer is required between 1 and 100."},
        AlertCase{"NoSecond", VEXA_INTEGER_RANGE_STRING, "1", nullptr,
                  "An integer is required between 1 and ."},
        AlertCase{"NoValues", VEXA_DECIMAL_RANGE_STRING, nullptr, nullptr,
                  "A decimal number is required between  and ."},
        AlertCase{"HostVersion", VEXA_HOST_VERSION_STRING, "3.0", nullptr,
                  "This plug-in requires Orvane Canvion\xAE 3.0 or later functionality."},
        AlertCase{"Incompatible", VEXA_INCOMPATIBLE_HOST_STRING, "3.0", nullptr,
                  "This plug-in is incompatible with this version of the host program."},
        AlertCase{"MissingSuite", VEXA_MISSING_SUITE_STRING, nullptr, nullptr,
                  "the required suite \\'\\' is unavailable"},
        AlertCase{"IdZero", 0, "1", "2", ""}, AlertCase{"IdNotInTable", 12345, "1", "2", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Alerts, TheIconKindPicksStopOrWarning) {
    dialogtest::ModuleResources resources;
    dialogtest::BoxWatch watch;
    const PString value = Text("2.5");
    platform::Window owner = dialogtest::CreateTestWindow(nullptr, {10, 10, 300, 200}, false);
    EXPECT_EQ(ShowAlertWithIcon(owner, 1, VEXA_HOST_VERSION_STRING, &value, nullptr, kStopAlert),
              1);
    ShowAlertWithIcon(owner, 1, VEXA_HOST_VERSION_STRING, &value, nullptr, kWarningAlert);
    // 7 is neither of the two named kinds and must fall back to the warning icon.
    ShowAlertWithIcon(nullptr, 1, VEXA_HOST_VERSION_STRING, &value, nullptr, 7);
    // Destroyed before the ASSERT, which would leave the test and the window behind. Afterwards
    // the handle is only compared, not used.
    dialogtest::DestroyTestWindow(owner);
    ASSERT_EQ(watch.boxes.size(), 3u);
    EXPECT_EQ(watch.boxes[0].icon, platform::kStopIcon);
    EXPECT_EQ(watch.boxes[0].owner, owner);
    EXPECT_EQ(watch.boxes[1].icon, platform::kWarningIcon);
    EXPECT_EQ(watch.boxes[2].icon, platform::kWarningIcon);
    EXPECT_EQ(watch.boxes[2].owner, nullptr);
}

}  // namespace
