/*
 * Thin wrappers that turn the dialogs' 16-bit ids and byte flags into platform calls, plus the
 * conversion between item texts and length-prefixed strings. They keep no state: each call reads
 * or changes the dialog item directly. Texts come in through GetItemPString and go out through
 * SetItemPString, which StuffDecimal also uses for formatted numbers.
 */
#include "shell/dialogs/dialog_items.h"

#include "platform/dialog_item.h"
#include "shell/strings/number_format.h"

namespace {

// Item texts are read 253 characters at a time, the most a string can take after its length.
constexpr int32_t kItemTextBuffer = 254;

}  // namespace

int32_t ShowItem(platform::Window dialog, int16_t item) {
    return platform::ShowDialogItem(dialog, item, true);
}

int32_t HideItem(platform::Window dialog, int16_t item) {
    return platform::ShowDialogItem(dialog, item, false);
}

int32_t ShowItemIf(platform::Window dialog, int16_t item, uint8_t show) {
    return platform::ShowDialogItem(dialog, item, show != 0);
}

int32_t EnableItem(platform::Window dialog, int16_t item) {
    return platform::EnableDialogItem(dialog, item, true);
}

int32_t DisableItem(platform::Window dialog, int16_t item) {
    return platform::EnableDialogItem(dialog, item, false);
}

int32_t EnableItemIf(platform::Window dialog, int16_t item, uint8_t enable) {
    return platform::EnableDialogItem(dialog, item, enable != 0);
}

int32_t ToggleCheckBox(platform::Window dialog, int16_t item) {
    // The next state is worked out before it is set, and that value is returned without reading
    // the item back.
    const uint32_t state = platform::DialogItemCheck(dialog, item) == platform::kUnchecked
                               ? platform::kChecked
                               : platform::kUnchecked;
    platform::SetDialogItemCheck(dialog, item, state);
    return static_cast<int32_t>(state);
}

// The search stops at the first hit, so with ids 10 to 13 and button 12 checked it returns 12. The
// ids between first and last should all belong to the group, since each one up to the hit is
// queried.
int16_t RadioGroupChoice(platform::Window dialog, int16_t first, int16_t last) {
    // A 32-bit counter: an int16 one would never pass a last id of 32767.
    for (int32_t id = first; id <= last; ++id) {
        if (platform::DialogItemCheck(dialog, id) != platform::kUnchecked)
            return static_cast<int16_t>(id);
    }
    return 0;
}

void SelectItemText(platform::Window dialog, int16_t item) {
    platform::SelectAllDialogItemText(dialog, item);
    platform::FocusDialogItem(dialog, item);
}

void SetDefaultButton(platform::Window dialog, int16_t item) {
    platform::MakeDefaultButton(dialog, item);
    platform::FocusDialogItem(dialog, item);
}

// Because the text is appended, out must already be a valid string; pass a cleared one to get the
// item's text alone.
void GetItemPString(platform::Window dialog, int16_t item, PString& out) {
    char text[kItemTextBuffer];
    const int32_t length = platform::GetDialogItemText(dialog, item, text, kItemTextBuffer);
    PStringAppendRange(&out, reinterpret_cast<const uint8_t*>(text), 0,
                       static_cast<int16_t>(length));
}

// Changes the caller's string, which is why text is not const: the length may be cut and a zero is
// written after the last character.
int32_t SetItemPString(platform::Window dialog, int16_t item, PString& text) {
    // A length of 255 would put the zero at index 255; cut to 254, it lands at index 254, the last
    // one of a 255-byte text.
    if (text.length > kPStringMaxLength) text.length = kPStringMaxLength;
    text.text[text.length] = '\0';
    return platform::SetDialogItemText(dialog, item, text.text);
}

void StuffDecimal(platform::Window dialog, int16_t item, double value, int16_t decimals) {
    PString text{};
    FormatDecimal(&text, value, decimals);
    SetItemPString(dialog, item, text);
}
