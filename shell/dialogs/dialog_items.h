// Conveniences over the items of the module's modal dialogs: visibility, enabling, check boxes
// and radio groups, focus and default button, and item texts as length-prefixed strings.
#pragma once

#include <cstdint>

#include "platform/window.h"
#include "shell/strings/pstring.h"

// Show, hide, enable and disable return the platform's result (the item's earlier state).
int32_t ShowItem(platform::Window dialog, int16_t item);
int32_t HideItem(platform::Window dialog, int16_t item);
int32_t ShowItemIf(platform::Window dialog, int16_t item, uint8_t show);
int32_t EnableItem(platform::Window dialog, int16_t item);
int32_t DisableItem(platform::Window dialog, int16_t item);
int32_t EnableItemIf(platform::Window dialog, int16_t item, uint8_t enable);

// An unchecked box becomes checked; a checked or indeterminate one unchecked. Returns the new
// state, 1 or 0.
int32_t ToggleCheckBox(platform::Window dialog, int16_t item);
// The lowest id from first to last whose button is checked (indeterminate counts); 0 for none,
// also when first is above last.
int16_t RadioGroupChoice(platform::Window dialog, int16_t first, int16_t last);

// Selects the whole text of an edit item and gives it the focus.
void SelectItemText(platform::Window dialog, int16_t item);
// Makes a push button the default button and gives it the focus.
void SetDefaultButton(platform::Window dialog, int16_t item);

// Appends the item's text, at most 253 characters, to out (cut at 254 in all).
void GetItemPString(platform::Window dialog, int16_t item, PString& out);
// Sets the item's text to the string's characters; a 255-character string is cut to 254 first.
int32_t SetItemPString(platform::Window dialog, int16_t item, PString& text);
// Sets the item's text to value with up to `decimals` decimals.
void StuffDecimal(platform::Window dialog, int16_t item, double value, int16_t decimals);
