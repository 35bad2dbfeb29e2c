// Wrappers of the host's resource procedures behind their usability test.
#include "shell/host_services/resource_procs.h"

#include "shell/host_result.h"

namespace {

// The test runs again on every wrapper call, so a table that changes between calls is judged by
// its present content. A later version is not reported separately.
bool Usable(const ResourceProcTable* table) {
    return ResourceProcsUsable(table, nullptr);
}

}  // namespace

intptr_t ResourceProcSlot1(const ResourceProcTable* table, int32_t a) {
    return Usable(table) ? table->slot1(a) : 0;
}

intptr_t ResourceProcSlot2(const ResourceProcTable* table, int32_t a, int32_t b) {
    return Usable(table) ? table->slot2(a, b) : 0;
}

intptr_t ResourceProcSlot3(const ResourceProcTable* table, int32_t a, int32_t b) {
    return Usable(table) ? table->slot3(a, b) : 0;
}

int16_t ResourceProcSlot4(const ResourceProcTable* table, int32_t a, void* b) {
    // This slot returns a status, where 0 would read as success, so its fallback is an error code.
    if (!Usable(table)) return kResultNoMemory;
    return table->slot4(a, b);
}
