// The about box: the module's dialog with the about text and two link buttons that hand a web
// address to the host.
#pragma once

#include <cstdint>

#include "platform/window.h"
#include "shell/host_record.h"

// Opens the about dialog modally over the host's window (or over no window when the record
// names none). Returns 0 once it is closed, -1 when it cannot be shown.
int32_t ShowAboutBox(const AboutRecord& record);

// The about dialog's procedure: non-zero for the messages it handles. Nothing it calls may throw
// into the platform's dialog manager.
intptr_t AboutDialogProc(platform::Window dialog, uint32_t message, uintptr_t wParam,
                         intptr_t lParam);
