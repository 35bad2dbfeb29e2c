// The module's wrappers of the host's resource procedures. Each runs the table's usability test
// first and, when the table fails it, returns its fallback without calling the host: -108 for
// slot 4, 0 for the others (indistinguishable from a host result of 0).
#pragma once

#include <cstdint>

#include "shell/host_services/proc_tables.h"

intptr_t ResourceProcSlot1(const ResourceProcTable* table, int32_t a);
intptr_t ResourceProcSlot2(const ResourceProcTable* table, int32_t a, int32_t b);
intptr_t ResourceProcSlot3(const ResourceProcTable* table, int32_t a, int32_t b);
int16_t ResourceProcSlot4(const ResourceProcTable* table, int32_t a, void* b);
