// The usability tests of the host's versioned procedure tables.
#include "shell/host_services/proc_tables.h"

#include <cstring>

namespace {

// A null table or an earlier version returns before `newer` is touched, so the caller must
// initialise that flag itself.
bool TableUsable(const ProcTableHead* table, int16_t version, int16_t procedures, bool* newer) {
    if (table == nullptr || table->version < version) return false;
    if (table->version > version) {
        if (newer != nullptr) *newer = true;
        return false;
    }
    // The count is tested first, so slots beyond those the table says it offers are not read.
    return table->count >= procedures && ProcSlotsPresent(table, procedures);
}

}  // namespace

bool ProcSlotsPresent(const void* table, int32_t count) {
    const uint8_t* slots = static_cast<const uint8_t*>(table) + sizeof(ProcTableHead);
    for (int32_t i = 0; i < count; ++i) {
        uintptr_t slot;
        // Copying the bytes reads the slot as an integer without assuming anything about the
        // pointer's type or alignment.
        std::memcpy(&slot, slots + i * sizeof(slot), sizeof(slot));
        if (slot == 0) return false;
    }
    return true;
}

bool BufferProcsUsable(const BufferProcTable* table, bool* newer) {
    // The 8 includes slot6, so a table with that slot empty is unusable although the module never
    // calls it.
    return TableUsable(table == nullptr ? nullptr : &table->head, 2, 8, newer);
}

bool ResourceProcsUsable(const ResourceProcTable* table, bool* newer) {
    return TableUsable(table == nullptr ? nullptr : &table->head, 3, 4, newer);
}

bool ProcTableUsable2(const ProcTableHead* table, bool* newer) {
    return TableUsable(table, 1, 2, newer);
}

bool ProcTableUsable3(const ProcTableHead* table, bool* newer) {
    return TableUsable(table, 1, 3, newer);
}
