// Message boxes through user32.
#include "platform/message_box.h"

#include <windows.h>

namespace platform {

int32_t ShowMessageBox(Window owner, const char* text, uint32_t style) {
    // The null caption is what selects the default title; a failed call's 0 goes straight back to
    // the caller.
    return MessageBoxA(static_cast<HWND>(owner), text, nullptr, style);
}

void PlayAlertSound(uint32_t style) {
    MessageBeep(style);
}

}  // namespace platform
