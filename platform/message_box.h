// Message boxes and alert sounds.
#pragma once

#include <cstdint>

#include "platform/window.h"

namespace platform {

// Styles of a message box, as the platform numbers them; they double as the sound of a beep.
constexpr uint32_t kOkButton = 0x00;
constexpr uint32_t kStopIcon = 0x10;
constexpr uint32_t kWarningIcon = 0x30;

// Shows a modal message box with the platform's default title, owned by `owner` (or by no
// window); returns the identifier of the button that closed it (1 for OK), 0 when it could not
// be shown.
int32_t ShowMessageBox(Window owner, const char* text, uint32_t style);

// Plays the system sound of a message box style.
void PlayAlertSound(uint32_t style);

}  // namespace platform
