// The DLL entry: every notification goes to ModuleEntry.
#include <windows.h>

#include "platform/library_start.h"

namespace {

// The OpenMP runtime is linked into this module, and its worker threads outlive any one load of
// it: they may still be spinning in its code when a host unloads it. Keep the module loaded for
// the life of the process instead.
void PinThisModule(HINSTANCE instance) {
    HMODULE pinned = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCWSTR>(instance), &pinned);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) PinThisModule(instance);
    return ModuleEntry(instance, reason, reserved);
}
