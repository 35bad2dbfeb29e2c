/*
 * Reads dialog items as numbers, classifies them against a range and repairs entries outside it. A
 * fetch comes first and leaves the parsed number in value; the matching range alert then takes
 * that same value to choose the bound. Both alerts end in AlertRange, so sound, box and selection
 * behave alike for integers and decimals.
 */
#include "shell/dialogs/numeric_fields.h"

#include <algorithm>

#include "platform/message_box.h"
#include "resources/resource_ids.h"
#include "shell/dialogs/alerts.h"
#include "shell/dialogs/dialog_items.h"
#include "shell/strings/number_format.h"
#include "shell/strings/number_parse.h"

namespace {

// Beeps, then names the range in the warning alert and selects the entry for correction.
void AlertRange(platform::Window dialog, int16_t item, int16_t alert, int16_t stringId,
                const PString& min, const PString& max) {
    // An alert of 0 suppresses only the box: the sound and the selection still happen.
    platform::PlayAlertSound(platform::kWarningIcon);
    ShowAlertWithIcon(dialog, alert, stringId, &min, &max, kWarningAlert);
    // Selecting after the modal box has closed leaves the entry ready to be typed over.
    SelectItemText(dialog, item);
}

}  // namespace

int16_t FetchInteger(platform::Window dialog, int16_t item, int32_t min, int32_t max,
                     int32_t& value) {
    PString text{};
    GetItemPString(dialog, item, text);
    int32_t number = 0;
    // Parsing goes into a local, so whatever a failed parse leaves there does not reach the
    // caller.
    if (ParseInteger(&text, number) == kNotANumber) {
        value = 0;
        return kFieldNotANumber;
    }
    // A number outside the range is still handed back as typed, because IntegerRangeAlert needs it
    // to tell which bound was crossed.
    value = number;
    return value < min || value > max ? kFieldOutOfRange : kFieldInRange;
}

int16_t FetchDecimal(platform::Window dialog, int16_t item, double min, double max, double& value) {
    PString text{};
    GetItemPString(dialog, item, text);
    // Here the parser writes straight into value, so the failure branch has to reset it.
    if (ParseDecimal(&text, &value) == kNotANumber) {
        value = 0.0;
        return kFieldNotANumber;
    }
    return min > value || value > max ? kFieldOutOfRange : kFieldInRange;
}

void IntegerRangeAlert(platform::Window dialog, int16_t item, int32_t min, int32_t max,
                       int32_t& value, int16_t alert) {
    // With a range of 1 to 100, 0 becomes 1 and 250 becomes 100. A value already inside, such as
    // 50, would also become 100, so call this only after an out-of-range result.
    value = value < min ? min : max;
    PString text{};
    FormatInteger(value, &text);
    SetItemPString(dialog, item, text);
    PString minText{};
    PString maxText{};
    FormatInteger(min, &minText);
    FormatInteger(max, &maxText);
    AlertRange(dialog, item, alert, VEXA_INTEGER_RANGE_STRING, minText, maxText);
}

void DecimalRangeAlert(platform::Window dialog, int16_t item, double min, double max, double& value,
                       int16_t alert) {
    PString typed{};
    PString fraction{};
    // The entry has to be read before StuffDecimal overwrites the item, since its decimals set the
    // precision. Typing 12.345 leaves 345 in fraction, so the bound and both limits are formatted
    // with 3 decimals.
    GetItemPString(dialog, item, typed);
    SplitAtLastSeparator(&typed, &fraction);
    // As typed the decimals may run to 252; the text of a number carries at most 9.
    const int16_t decimals = std::min<int16_t>(fraction.length, kMaxDecimals);
    value = min > value ? min : max;
    StuffDecimal(dialog, item, value, decimals);
    PString minText{};
    PString maxText{};
    FormatDecimal(&minText, min, decimals);
    FormatDecimal(&maxText, max, decimals);
    AlertRange(dialog, item, alert, VEXA_DECIMAL_RANGE_STRING, minText, maxText);
}
