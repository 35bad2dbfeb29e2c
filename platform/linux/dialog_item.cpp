// Dialog items of the emulated dialogs.
#include "platform/dialog_item.h"

#include <algorithm>
#include <cstring>

#include "platform/linux/window_registry.h"

namespace platform {

// Changes only the emulated item's own flag. The old value is read before it is overwritten,
// because the result reports the state before the call.
int32_t ShowDialogItem(Window dialog, int32_t item, bool show) {
    EmulatedWindow* found = FindEmulatedItem(dialog, item);
    if (found == nullptr) return 0;
    const bool wasVisible = found->visible;
    found->visible = show;
    return wasVisible ? 1 : 0;
}

// The result is the inverse of the stored flag: an item that was enabled gives 0, as does an
// unknown item.
int32_t EnableDialogItem(Window dialog, int32_t item, bool enable) {
    EmulatedWindow* found = FindEmulatedItem(dialog, item);
    if (found == nullptr) return 0;
    const bool wasDisabled = !found->enabled;
    found->enabled = enable;
    return wasDisabled ? 1 : 0;
}

// An unknown item reads as kUnchecked, so the caller cannot tell it from an unchecked one.
uint32_t DialogItemCheck(Window dialog, int32_t item) {
    EmulatedWindow* found = FindEmulatedItem(dialog, item);
    return found == nullptr ? kUnchecked : found->check;
}

void SetDialogItemCheck(Window dialog, int32_t item, uint32_t state) {
    EmulatedWindow* found = FindEmulatedItem(dialog, item);
    if (found != nullptr) found->check = state;
}

int32_t GetDialogItemText(Window dialog, int32_t item, char* buffer, int32_t size) {
    // Written before the lookup so that an unknown item still leaves an empty, terminated string.
    buffer[0] = '\0';
    EmulatedWindow* found = FindEmulatedItem(dialog, item);
    if (found == nullptr || size < 1) return 0;
    // One byte is kept for the zero: a 10-character text with size 4 copies 3 characters and puts
    // the zero at buffer[3].
    const int32_t copied = std::min<int32_t>(static_cast<int32_t>(found->text.size()), size - 1);
    std::memcpy(buffer, found->text.data(), static_cast<size_t>(copied));
    buffer[copied] = '\0';
    return copied;
}

int32_t SetDialogItemText(Window dialog, int32_t item, const char* text) {
    EmulatedWindow* found = FindEmulatedItem(dialog, item);
    if (found == nullptr) return 0;
    found->text = text;
    return 1;
}

void SelectAllDialogItemText(Window dialog, int32_t item) {
    EmulatedWindow* found = FindEmulatedItem(dialog, item);
    if (found == nullptr) return;
    found->selectionStart = 0;
    // An end of -1 means the end of the text, so the length is not needed here.
    found->selectionEnd = -1;
}

void FocusDialogItem(Window dialog, int32_t item) {
    EmulatedWindow* found = FindEmulatedItem(dialog, item);
    // An unknown item leaves the current focus as it was.
    if (found != nullptr) EmulatedFocus() = found;
}

void MakeDefaultButton(Window dialog, int32_t item) {
    EmulatedWindow* found = FindEmulatedItem(dialog, item);
    if (found == nullptr) return;
    found->buttonType = kDefaultButtonType;
    // The redraw is only counted; nothing is painted here.
    ++found->redraws;
}

}  // namespace platform
