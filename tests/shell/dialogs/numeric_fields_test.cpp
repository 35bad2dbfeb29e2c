/*
 * Checks how numbers typed into a dialog field are read and how an out-of-range entry is
 * corrected. The fetch tests put text into the edit field and compare the returned status and
 * value with a table. The alert tests pass a value to the range alerts, then check the corrected
 * value, the text written back and the message box recorded by a BoxWatch. The fixture keeps the
 * module's resources reachable meanwhile, because the alert wording is looked up there.
 */
#include "shell/dialogs/numeric_fields.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dialog_item.h"
#include "platform/message_box.h"
#include "tests/shell/dialogs/dialog_driver.h"

#if !defined(_WIN32)
#include "platform/linux/user_input.h"
#endif

namespace {

using dialogtest::ItemDialog;

class NumericField : public ::testing::Test {
  protected:
    void Enter(const char* text) { platform::SetDialogItemText(Dialog(), kItem, text); }
    std::string Shown() const {
        char text[512];
        platform::GetDialogItemText(Dialog(), kItem, text, sizeof text);
        return text;
    }
    platform::Window Dialog() const { return dialog.Handle(); }

    static constexpr int16_t kItem = ItemDialog::kEdit;
    // Built before the dialog and destroyed after it, as members are, so ModuleInstance points at
    // this program for the dialog's whole life.
    dialogtest::ModuleResources resources;
    ItemDialog dialog;
};

// One entry: the text typed, the status expected and the value expected in the output argument.
struct IntegerCase {
    const char* text;
    int16_t result;
    int32_t value;
};

class IntegerField : public NumericField, public ::testing::WithParamInterface<IntegerCase> {};

TEST_P(IntegerField, ReadsAgainstOneToAHundred) {
    Enter(GetParam().text);
    // A start value that none of the rows expects, so a fetch that leaves its output unwritten
    // fails. Text that is not a number must store 0.
    int32_t value = 77;
    EXPECT_EQ(FetchInteger(Dialog(), kItem, 1, 100, value), GetParam().result);
    EXPECT_EQ(value, GetParam().value);
}

// An out-of-range number is still handed back, as 150 and -5 show, so that the caller can pass it
// to the alert. " 100 " shows that surrounding blanks are ignored and that the upper bound belongs
// to the range.
INSTANTIATE_TEST_SUITE_P(Entries, IntegerField,
                         ::testing::Values(IntegerCase{"50", kFieldInRange, 50},
                                           IntegerCase{"150", kFieldOutOfRange, 150},
                                           IntegerCase{"-5", kFieldOutOfRange, -5},
                                           IntegerCase{" 100 ", kFieldInRange, 100},
                                           IntegerCase{"abc", kFieldNotANumber, 0},
                                           IntegerCase{"", kFieldNotANumber, 0}));

struct DecimalCase {
    const char* text;
    int16_t result;
    double value;
};

class DecimalField : public NumericField, public ::testing::WithParamInterface<DecimalCase> {};

TEST_P(DecimalField, ReadsAgainstMinusTwoToTen) {
    Enter(GetParam().text);
    double value = 77.0;
    EXPECT_EQ(FetchDecimal(Dialog(), kItem, -2.0, 10.0, value), GetParam().result);
    EXPECT_DOUBLE_EQ(value, GetParam().value);
}

// Comma and point both separate decimals. "-0.25" guards the sign when the whole part is zero, and
// "-2.01" lies just below the minimum of -2. A lone point has no digits and is not a number.
INSTANTIATE_TEST_SUITE_P(Entries, DecimalField,
                         ::testing::Values(DecimalCase{"2,5", kFieldInRange, 2.5},
                                           DecimalCase{"2.5", kFieldInRange, 2.5},
                                           DecimalCase{"1.25", kFieldInRange, 1.25},
                                           DecimalCase{"3", kFieldInRange, 3.0},
                                           DecimalCase{"-1.5", kFieldInRange, -1.5},
                                           DecimalCase{"-0.25", kFieldInRange, -0.25},
                                           DecimalCase{"12.5", kFieldOutOfRange, 12.5},
                                           DecimalCase{"-2.01", kFieldOutOfRange, -2.01},
                                           DecimalCase{".", kFieldNotANumber, 0.0},
                                           DecimalCase{"", kFieldNotANumber, 0.0}));

// `corrected` is the value expected both in the output argument and, as text, in the field.
// `shown` is the whole message.
struct RangeAlertCase {
    int32_t min, max, value;
    int32_t corrected;
    const char* shown;
};

class IntegerAlert : public NumericField, public ::testing::WithParamInterface<RangeAlertCase> {};

TEST_P(IntegerAlert, PutsTheNearerBoundBackAndNamesTheRange) {
    // Must be alive before the alert is raised: the box is modal and would otherwise wait for a
    // user.
    dialogtest::BoxWatch watch;
    int32_t value = GetParam().value;
    IntegerRangeAlert(Dialog(), kItem, GetParam().min, GetParam().max, value, 1);
    EXPECT_EQ(value, GetParam().corrected);
    EXPECT_EQ(Shown(), std::to_string(GetParam().corrected));
    ASSERT_EQ(watch.boxes.size(), 1u);
    EXPECT_EQ(watch.boxes[0].text, GetParam().shown);
    EXPECT_EQ(watch.boxes[0].icon, platform::kWarningIcon);
    EXPECT_EQ(watch.boxes[0].owner, Dialog());
    // The bad entry's replacement is left selected and focused, ready to be typed over.
    EXPECT_TRUE(dialog.WholeTextSelected(kItem));
    EXPECT_TRUE(dialog.Focused(kItem));
}

// The last row shows the rule: a value below the minimum gets the minimum, and anything else gets
// the maximum. 50 lies within 1 to 100 and is closer to 1, yet becomes 100.
INSTANTIATE_TEST_SUITE_P(
    Values, IntegerAlert,
    ::testing::Values(RangeAlertCase{1, 100, 0, 1, "An integer is required between 1 and 100."},
                      RangeAlertCase{1, 100, 150, 100, "An integer is required between 1 and 100."},
                      RangeAlertCase{-5, 100, -9, -5, "An integer is required between -5 and 100."},
                      RangeAlertCase{1, 100, 50, 100,
                                     "An integer is required between 1 and 100."}));

#if !defined(_WIN32)
TEST_F(NumericField, RangeAlertsBeepWithTheWarningSound) {
    dialogtest::BoxWatch watch;
    // The list of sounds is shared by the whole program, so what earlier tests left is cleared
    // before the comparison.
    platform::AlertSounds().clear();
    int32_t value = 0;
    IntegerRangeAlert(Dialog(), kItem, 1, 100, value, 1);
    EXPECT_EQ(platform::AlertSounds(), std::vector<uint32_t>{platform::kWarningIcon});
}
#endif

// The last argument controls just the box: the value and the field are still corrected from 0 to
// 1.
TEST_F(NumericField, AnAlertFlagOfZeroCorrectsWithoutTheBox) {
    dialogtest::BoxWatch watch;
    int32_t value = 0;
    IntegerRangeAlert(Dialog(), kItem, 1, 100, value, 0);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(Shown(), "1");
    EXPECT_TRUE(watch.boxes.empty());
}

// `typed` supplies the number of decimals and `value` the number to correct. They are passed
// separately, so a row may let them differ.
struct DecimalAlertCase {
    const char* typed;
    double min, max, value;
    double corrected;
    const char* written;
    const char* shown;
};

class DecimalAlert : public NumericField, public ::testing::WithParamInterface<DecimalAlertCase> {};

// The bounds and the value are written with as many decimals as the entry had, at most 9.
TEST_P(DecimalAlert, WritesWithTheEntrysDecimals) {
    dialogtest::BoxWatch watch;
    // Has to precede the alert, which counts the decimals from the text in the field and then
    // overwrites it.
    Enter(GetParam().typed);
    double value = GetParam().value;
    DecimalRangeAlert(Dialog(), kItem, GetParam().min, GetParam().max, value, 1);
    // The value gets the exact bound, while the field shows it rounded: 0.123456789123 against
    // "0.123456789".
    EXPECT_DOUBLE_EQ(value, GetParam().corrected);
    EXPECT_EQ(Shown(), GetParam().written);
    ASSERT_EQ(watch.boxes.size(), 1u);
    EXPECT_EQ(watch.boxes[0].text, GetParam().shown);
    EXPECT_EQ(watch.boxes[0].icon, platform::kWarningIcon);
    EXPECT_TRUE(dialog.WholeTextSelected(kItem));
}

// "7" has no decimals, so the minimum 0.5 is rounded to a whole number and appears as 1.0. "0,125"
// has three, giving 0.250, shown as 0.25 once the trailing zero is dropped. The last entry has 14
// decimals, which are limited to 9.
INSTANTIATE_TEST_SUITE_P(
    Entries, DecimalAlert,
    ::testing::Values(DecimalAlertCase{"7.25", 0.5, 5.0, 7.25, 5.0, "5.0",
                                       "A decimal number is required between 0.5 and 5.0."},
                      DecimalAlertCase{"0,125", 0.25, 5.0, 0.125, 0.25, "0.25",
                                       "A decimal number is required between 0.25 and 5.0."},
                      DecimalAlertCase{"7", 0.5, 5.0, 7.0, 5.0, "5.0",
                                       "A decimal number is required between 1.0 and 5.0."},
                      DecimalAlertCase{
                          "0.00000000000001", 0.123456789123, 5.0, 0.0, 0.123456789123,
                          "0.123456789",
                          "A decimal number is required between 0.123456789 and 5.0."}));

}  // namespace
