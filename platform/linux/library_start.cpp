// Load and unload of the shared library stand in for process attach and detach. The library's
// handle is what dlopen returns for it, found from an address inside the library.
#include "platform/library_start.h"

#include <dlfcn.h>

namespace {

void* libraryHandle = nullptr;

void* OwnLibraryHandle() {
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&OwnLibraryHandle), &info) == 0 || info.dli_fname == nullptr)
        return nullptr;
    void* handle = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    // Only the value is wanted; it stays valid for as long as the library is loaded.
    if (handle != nullptr) dlclose(handle);
    return handle;
}

__attribute__((constructor)) void LibraryLoaded() {
    libraryHandle = OwnLibraryHandle();
    ModuleEntry(libraryHandle, platform::kProcessAttach, nullptr);
}

__attribute__((destructor)) void LibraryUnloaded() {
    ModuleEntry(libraryHandle, platform::kProcessDetach, nullptr);
}

}  // namespace
