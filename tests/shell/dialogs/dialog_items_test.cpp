/*
 * Exercises the dialog item helpers against a real or emulated dialog. Each test gets a fresh
 * ItemDialog from the fixture, changes an item through a helper, and reads the outcome back
 * through the driver's queries or the platform's item calls. The helpers' return values are
 * checked as well, since several of them report the state before the change. The text tests pin
 * down the length limits of PString.
 */
#include "shell/dialogs/dialog_items.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dialog_item.h"
#include "tests/shell/dialogs/dialog_driver.h"

namespace {

using dialogtest::ItemDialog;

class DialogItems : public ::testing::Test {
  protected:
    platform::Window Dialog() const { return dialog.Handle(); }
    void SetText(int16_t item, const std::string& text) {
        platform::SetDialogItemText(Dialog(), item, text.c_str());
    }
    std::string Text(int16_t item) const {
        char text[512];
        platform::GetDialogItemText(Dialog(), item, text, sizeof text);
        return text;
    }

    ItemDialog dialog;
};

TEST_F(DialogItems, ShowAndEnableReportTheEarlierState) {
    // Both show and hide return nonzero if the item was visible before the call, whatever it is
    // now.
    EXPECT_NE(HideItem(Dialog(), ItemDialog::kButton), 0) << "was visible";
    EXPECT_FALSE(dialog.Visible(ItemDialog::kButton));
    EXPECT_EQ(HideItem(Dialog(), ItemDialog::kButton), 0);
    // The condition is a truth value: 7 shows the item just as 1 would. The 0 returned is the
    // hidden state before it.
    EXPECT_EQ(ShowItemIf(Dialog(), ItemDialog::kButton, 7), 0);
    EXPECT_TRUE(dialog.Visible(ItemDialog::kButton));
    EXPECT_NE(ShowItemIf(Dialog(), ItemDialog::kButton, 0), 0);
    EXPECT_FALSE(dialog.Visible(ItemDialog::kButton));
    ShowItem(Dialog(), ItemDialog::kButton);
    EXPECT_TRUE(dialog.Visible(ItemDialog::kButton));

    // Enabling and disabling report the opposite sense to showing: nonzero means the item was
    // disabled before.
    EXPECT_EQ(DisableItem(Dialog(), ItemDialog::kButton), 0) << "was enabled";
    EXPECT_FALSE(dialog.Enabled(ItemDialog::kButton));
    EXPECT_NE(EnableItemIf(Dialog(), ItemDialog::kButton, 1), 0) << "was disabled";
    EXPECT_TRUE(dialog.Enabled(ItemDialog::kButton));
    EnableItemIf(Dialog(), ItemDialog::kButton, 0);
    EXPECT_FALSE(dialog.Enabled(ItemDialog::kButton));
    EnableItem(Dialog(), ItemDialog::kButton);
    EXPECT_TRUE(dialog.Enabled(ItemDialog::kButton));
}

TEST_F(DialogItems, ToggleClearsCheckedAndIndeterminateBoxes) {
    const int16_t box = ItemDialog::kFirstBox;
    EXPECT_EQ(ToggleCheckBox(Dialog(), box), 1);
    EXPECT_EQ(platform::DialogItemCheck(Dialog(), box), platform::kChecked);
    EXPECT_EQ(ToggleCheckBox(Dialog(), box), 0);
    // From indeterminate the toggle goes to unchecked, not to checked as a plain cycle through
    // three states might.
    platform::SetDialogItemCheck(Dialog(), box, platform::kIndeterminate);
    EXPECT_EQ(ToggleCheckBox(Dialog(), box), 0);
    EXPECT_EQ(platform::DialogItemCheck(Dialog(), box), platform::kUnchecked);
}

TEST_F(DialogItems, RadioGroupChoiceIsTheLowestCheckedId) {
    const int16_t first = ItemDialog::kFirstBox, last = ItemDialog::kLastBox;
    EXPECT_EQ(RadioGroupChoice(Dialog(), first, last), 0);
    // Box 33 is checked and box 32 indeterminate. The answer is 32, so an indeterminate box counts
    // as chosen and the order of setting does not matter.
    platform::SetDialogItemCheck(Dialog(), first + 3, platform::kChecked);
    platform::SetDialogItemCheck(Dialog(), first + 2, platform::kIndeterminate);
    EXPECT_EQ(RadioGroupChoice(Dialog(), first, last), first + 2);
    // An inverted range is empty and gives 0, the same answer as a group with nothing checked.
    EXPECT_EQ(RadioGroupChoice(Dialog(), last, first), 0) << "first above last";
    EXPECT_EQ(RadioGroupChoice(Dialog(), first + 3, first + 3), first + 3);
}

// A group ending at the highest identifier ends, checked or not.
TEST_F(DialogItems, RadioGroupUpToTheHighestIdEnds) {
    // 32767 is the largest int16_t, so a loop counter of that type can never exceed `last`. The
    // range also spans identifiers that have no item, and those must read as unchecked.
    EXPECT_EQ(RadioGroupChoice(Dialog(), 32700, 32767), 0);
    platform::SetDialogItemCheck(Dialog(), ItemDialog::kHighestBox, platform::kChecked);
    EXPECT_EQ(RadioGroupChoice(Dialog(), 32700, 32767), 32767);
}

TEST_F(DialogItems, SelectionAndDefaultButtonTakeTheFocus) {
    SetText(ItemDialog::kEdit, "12345");
    SelectItemText(Dialog(), ItemDialog::kEdit);
    EXPECT_TRUE(dialog.WholeTextSelected(ItemDialog::kEdit));
    EXPECT_TRUE(dialog.Focused(ItemDialog::kEdit));
    // Moving the default button takes the focus away from the edit field selected just before.
    SetDefaultButton(Dialog(), ItemDialog::kOtherButton);
    EXPECT_TRUE(dialog.IsDefaultButton(ItemDialog::kOtherButton));
    EXPECT_TRUE(dialog.Focused(ItemDialog::kOtherButton));
}

TEST_F(DialogItems, ItemTextIsAppendedUpTo253Characters) {
    SetText(ItemDialog::kEdit, "cde");
    PString text{};
    CStringToPString("ab", &text);
    // Appends to what the string already holds: "ab" followed by the field's "cde".
    GetItemPString(Dialog(), ItemDialog::kEdit, text);
    EXPECT_EQ(std::string(text.text, text.length), "abcde");

    SetText(ItemDialog::kEdit, std::string(300, 'x'));
    PStringClear(&text);
    // One call adds at most 253 characters, even to an empty string.
    GetItemPString(Dialog(), ItemDialog::kEdit, text);
    EXPECT_EQ(text.length, 253);
    // The second call finds 253 characters and has room for one more before the limit of 254,
    // which leaves index 254 for the terminator.
    GetItemPString(Dialog(), ItemDialog::kEdit, text);
    EXPECT_EQ(text.length, 254) << "cut at the string's limit";
    EXPECT_EQ(text.text[254], '\0');
}

TEST_F(DialogItems, SettingTextCutsAFullStringTo254) {
    // Filled to the largest length a one-byte count can hold, which leaves no room for a
    // terminator.
    PString text;
    text.length = 255;
    for (char& c : text.text)
        c = 'y';
    // The caller's own string is shortened too, not just the text sent to the field.
    EXPECT_NE(SetItemPString(Dialog(), ItemDialog::kEdit, text), 0);
    EXPECT_EQ(text.length, 254);
    EXPECT_EQ(text.text[254], '\0');
    EXPECT_EQ(Text(ItemDialog::kEdit), std::string(254, 'y'));

    StuffDecimal(Dialog(), ItemDialog::kEdit, 2.5, 1);
    EXPECT_EQ(Text(ItemDialog::kEdit), "2.5");
    // Two decimals of 3.0 would be "3.00". Trailing zeros are dropped, but one digit stays after
    // the point.
    StuffDecimal(Dialog(), ItemDialog::kEdit, 3.0, 2);
    EXPECT_EQ(Text(ItemDialog::kEdit), "3.0");
}

}  // namespace
