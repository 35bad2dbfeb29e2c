// Dialog items through user32.
#include "platform/dialog_item.h"

#include <windows.h>

namespace platform {

namespace {

// GetDlgItem yields null when the dialog has no such item; the show and enable calls then fail and
// return 0.
HWND Item(Window dialog, int32_t item) {
    return GetDlgItem(static_cast<HWND>(dialog), item);
}

}  // namespace

// The result is the item's earlier state, not success: non-zero when it was visible before, 0 when
// it was hidden.
int32_t ShowDialogItem(Window dialog, int32_t item, bool show) {
    return ShowWindow(Item(dialog, item), show ? SW_SHOW : SW_HIDE);
}

// Non-zero means the item was disabled before the call, so enabling an already enabled item
// returns 0.
int32_t EnableDialogItem(Window dialog, int32_t item, bool enable) {
    return EnableWindow(Item(dialog, item), enable ? TRUE : FALSE);
}

uint32_t DialogItemCheck(Window dialog, int32_t item) {
    return IsDlgButtonChecked(static_cast<HWND>(dialog), item);
}

void SetDialogItemCheck(Window dialog, int32_t item, uint32_t state) {
    CheckDlgButton(static_cast<HWND>(dialog), item, state);
}

int32_t GetDialogItemText(Window dialog, int32_t item, char* buffer, int32_t size) {
    // Written before the call so a missing item reads as empty text; the buffer must therefore
    // hold at least one byte.
    buffer[0] = '\0';
    return static_cast<int32_t>(GetDlgItemTextA(static_cast<HWND>(dialog), item, buffer, size));
}

int32_t SetDialogItemText(Window dialog, int32_t item, const char* text) {
    return SetDlgItemTextA(static_cast<HWND>(dialog), item, text);
}

void SelectAllDialogItemText(Window dialog, int32_t item) {
    SendDlgItemMessageA(static_cast<HWND>(dialog), item, EM_SETSEL, 0, -1);
}

void FocusDialogItem(Window dialog, int32_t item) {
    HWND control = Item(dialog, item);
    // SetFocus with null would take the keyboard focus away from every window, so a missing item
    // leaves it where it is.
    if (control != nullptr) SetFocus(control);
}

void MakeDefaultButton(Window dialog, int32_t item) {
    SendDlgItemMessageA(static_cast<HWND>(dialog), item, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

}  // namespace platform
