// Load and unload of the shared library stand in for process attach and detach.
#include <dlfcn.h>
#include <omp.h>

#include "platform/library_handle.h"
#include "platform/library_start.h"

namespace {

void* libraryHandle = nullptr;

// The OpenMP runtime's worker threads outlive a load of this library and may still be spinning
// in the runtime's code when a host unloads it. The runtime came in with this library, so it
// would go with it: keep it loaded for the life of the process instead.
void PinOpenMpRuntime() {
    Dl_info info;
    if (dladdr(reinterpret_cast<const void*>(&omp_get_max_threads), &info) != 0 &&
        info.dli_fname != nullptr)
        dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

__attribute__((constructor)) void LibraryLoaded() {
    PinOpenMpRuntime();
    libraryHandle = platform::LibraryHandleOf(reinterpret_cast<const void*>(&LibraryLoaded));
    ModuleEntry(libraryHandle, platform::kProcessAttach, nullptr);
}

// The handle found at load: the loader is unloading the library and must not be asked again.
__attribute__((destructor)) void LibraryUnloaded() {
    ModuleEntry(libraryHandle, platform::kProcessDetach, nullptr);
}

}  // namespace
