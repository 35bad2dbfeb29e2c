#include "shell/host_identity/availability_alerts.h"

#include "resources/resource_ids.h"
#include "shell/dialogs/alerts.h"
#include "shell/strings/number_format.h"

namespace {

// The alerts' enable argument; any non-zero value shows them.
constexpr int16_t kShow = 16990;

// Shows why a service cannot be used: the host version it needs, or that the host's table is
// newer than the module supports. Returns the check's result.
uint8_t Report(bool usable, bool newer, const PString& neededVersion) {
    if (usable) return 1;
    ShowAlert(nullptr, kShow, newer ? VEXA_INCOMPATIBLE_HOST_STRING : VEXA_HOST_VERSION_STRING,
              &neededVersion);
    return 0;
}

PString Version(double version) {
    PString text{};
    FormatDecimal(&text, version, 1);
    return text;
}

}  // namespace

uint8_t RequireScriptServices(const ScriptServices* services) {
    bool newer = false;
    const bool usable = ScriptServicesUsable(services, &newer);
    return Report(usable, newer, Version(4.0));
}

uint8_t RequireHandleServices(const HandleServices* services) {
    bool newer = false;
    const bool usable = HandleServicesUsable(services, &newer);
    return Report(usable, newer, Version(3.0));
}
