// The library notification handler: remembers the instance handle and lets every notification
// succeed.
#include "shell/module_entry.h"

void* ModuleInstance = nullptr;

int32_t ModuleEntry(void* instance, uint32_t /*reason*/, void* /*reserved*/) {
    ModuleInstance = instance;
    return 1;
}
