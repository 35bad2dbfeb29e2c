// The items of a dialog, named by the dialog's window and the item's identifier. An identifier
// the dialog does not hold names nothing: the operations then do nothing and report 0.
#pragma once

#include <cstdint>

#include "platform/window.h"

namespace platform {

// Check states of a check box or radio button.
constexpr uint32_t kUnchecked = 0;
constexpr uint32_t kChecked = 1;
constexpr uint32_t kIndeterminate = 2;

// Shows or hides the item; non-zero when it was visible before.
int32_t ShowDialogItem(Window dialog, int32_t item, bool show);
// Enables or disables the item; non-zero when it was disabled before.
int32_t EnableDialogItem(Window dialog, int32_t item, bool enable);

uint32_t DialogItemCheck(Window dialog, int32_t item);
void SetDialogItemCheck(Window dialog, int32_t item, uint32_t state);

// Copies at most size - 1 characters of the item's text and a zero into buffer (size >= 1);
// returns the number copied.
int32_t GetDialogItemText(Window dialog, int32_t item, char* buffer, int32_t size);
// Non-zero when the text was set.
int32_t SetDialogItemText(Window dialog, int32_t item, const char* text);

// Selects the whole text of an edit item.
void SelectAllDialogItemText(Window dialog, int32_t item);
void FocusDialogItem(Window dialog, int32_t item);
// Gives a push button the default-button style and redraws it.
void MakeDefaultButton(Window dialog, int32_t item);

}  // namespace platform
