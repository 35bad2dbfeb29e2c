// A library's dlopen handle, found from an address inside it.
#include "platform/library_handle.h"

#include <dlfcn.h>

namespace platform {

void* LibraryHandleOf(const void* address) {
    Dl_info info;
    if (address == nullptr || dladdr(address, &info) == 0 || info.dli_fname == nullptr)
        return nullptr;
    void* handle = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    // Only the value is wanted; it stays valid for as long as the library is loaded.
    if (handle != nullptr) dlclose(handle);
    return handle;
}

}  // namespace platform
