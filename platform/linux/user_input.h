// The emulation's stand-in for the user: what a message box or a modal dialog is answered with.
// Tests install hooks here; without them every message box is answered with OK and every modal
// dialog ends, unanswered, with kNoInputLeft.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/window.h"

namespace platform {

// The result of a modal dialog whose inputs ran out before it was ended.
constexpr intptr_t kNoInputLeft = -2;

struct DialogInput {
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
};

// Called with each message box; returns the identifier of the button that closes it.
using MessageBoxHook = std::function<int32_t(Window owner, const char* text, uint32_t style)>;
void SetMessageBoxHook(MessageBoxHook hook);

// Every alert sound played so far, by style.
std::vector<uint32_t>& AlertSounds();

// Called when a modal dialog has handled its init message; returns the messages the dialog then
// receives, in order.
using DialogOpenedHook = std::function<std::vector<DialogInput>(Window dialog)>;
void SetDialogOpenedHook(DialogOpenedHook hook);
// Inputs of the last modal dialog that it received before it was ended.
int32_t LastDialogInputsDelivered();
// Makes every modal dialog fail to be created, as when the platform lacks the resources.
void RefuseModalDialogs(bool refuse);

}  // namespace platform
