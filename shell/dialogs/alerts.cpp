/*
 * Turns a string-table id into a message box in three steps: load the text, fill its markers, pick
 * the icon. ShowAlert is ShowAlertWithIcon with the icon fixed, so both share the enable test and
 * the marker handling. An id without text still brings up a box, only an empty one.
 */
#include "shell/dialogs/alerts.h"

#include "platform/message_box.h"
#include "platform/resource.h"
#include "shell/strings/markers.h"
#include "shell/suite_ref.h"

void LoadModulePString(int16_t id, PString& text) {
    PStringClear(&text);
    if (id <= 0) return;
    // The size passed counts the closing zero, so 255 bytes yield at most 254 characters and the
    // length fits its byte.
    const int length = platform::LoadModuleString(LookupModuleInstance(nullptr), id, text.text,
                                                  kPStringMaxLength + 1);
    text.length = static_cast<uint8_t>(length);
}

int32_t ShowAlertWithIcon(platform::Window owner, int16_t enable, int16_t stringId,
                          const PString* first, const PString* second, int16_t iconKind) {
    if (enable == 0) return 0;
    PString text;
    LoadModulePString(stringId, text);
    const PString empty{};
    // Null arguments are swapped for an empty string here, so SubstituteMarkers is handed valid
    // pointers.
    SubstituteMarkers(&text, &empty, first != nullptr ? first : &empty,
                      second != nullptr ? second : &empty);
    const uint32_t icon = iconKind == kStopAlert ? platform::kStopIcon : platform::kWarningIcon;
    return platform::ShowMessageBox(owner, text.text, platform::kOkButton | icon);
}

int32_t ShowAlert(platform::Window owner, int16_t enable, int16_t stringId, const PString* first,
                  const PString* second) {
    return ShowAlertWithIcon(owner, enable, stringId, first, second, kWarningAlert);
}
