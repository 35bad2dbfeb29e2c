// Load and unload of the shared library stand in for process attach and detach.
#include "platform/library_start.h"
#include "platform/library_handle.h"

namespace {

void* libraryHandle = nullptr;

__attribute__((constructor)) void LibraryLoaded() {
    libraryHandle = platform::LibraryHandleOf(reinterpret_cast<const void*>(&LibraryLoaded));
    ModuleEntry(libraryHandle, platform::kProcessAttach, nullptr);
}

// The handle found at load: the loader is unloading the library and must not be asked again.
__attribute__((destructor)) void LibraryUnloaded() {
    ModuleEntry(libraryHandle, platform::kProcessDetach, nullptr);
}

}  // namespace
