#include "shell/host_identity/availability_alerts.h"

#include "resources/resource_ids.h"
#include "shell/dialogs/alerts.h"
#include "shell/strings/number_format.h"
#include "shell/strings/pstring.h"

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

// A check of a versioned table: a table newer than the module's is incompatible.
template <class Table>
uint8_t RequireTable(bool (*usable)(const Table*, bool*), const Table* table, double version) {
    bool newer = false;
    const bool passed = usable(table, &newer);
    return Report(passed, newer, Version(version));
}

}  // namespace

uint8_t RequireScriptServices(const ScriptServices* services) {
    return RequireTable(ScriptServicesUsable, services, 4.0);
}

uint8_t RequireThreeProcTable(const ProcTableHead* table) {
    return RequireTable(ProcTableUsable3, table, 4.0);
}

uint8_t RequireTwoProcTable(const ProcTableHead* table) {
    return RequireTable(ProcTableUsable2, table, 2.5);
}

uint8_t RequireHandleServices(const HandleServices* services) {
    return RequireTable(HandleServicesUsable, services, 3.0);
}

uint8_t RequireResourceProcs(const ResourceProcTable* table) {
    return RequireTable(ResourceProcsUsable, table, 3.0);
}

uint8_t RequireBufferProcs(const BufferProcTable* table) {
    return RequireTable(BufferProcsUsable, table, 2.5);
}

uint8_t RequireColorServices(ColorServicesProc procedure) {
    return Report(ProcAvailable(procedure), false, Version(2.5));
}

uint8_t RequireServiceProc30(const void* procedure) {
    return Report(ProcAvailable(procedure), false, Version(3.0));
}

uint8_t RequireServiceProc252(const void* procedure) {
    PString threeParts{};
    CStringToPString("2.5.2", &threeParts);
    return Report(ProcAvailable(procedure), false, threeParts);
}
