// Alert boxes with texts from the module's string table, ^1 and ^2 filled in.
#pragma once

#include <cstdint>

#include "platform/window.h"
#include "shell/strings/pstring.h"

// Icon kinds of ShowAlertWithIcon.
constexpr int16_t kWarningAlert = 0;
constexpr int16_t kStopAlert = 1;

// Shows string `stringId` (empty for an id of 0 or below, or one the table lacks) with ^1 and ^2
// replaced by first and second (null: empty) and ^0 by nothing, in a message box with an OK
// button and the warning icon, owned by `owner` or by no window. Returns the box's result (1),
// or 0 without showing anything when enable is 0.
int32_t ShowAlert(platform::Window owner, int16_t enable, int16_t stringId, const PString* first,
                  const PString* second = nullptr);
// The same with the stop icon for kStopAlert and the warning icon for any other kind.
int32_t ShowAlertWithIcon(platform::Window owner, int16_t enable, int16_t stringId,
                          const PString* first, const PString* second, int16_t iconKind);

// String `id` of the module's string table, at most 254 characters; empty when it has none.
void LoadModulePString(int16_t id, PString& text);
