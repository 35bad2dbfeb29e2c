// The handle of the loaded library (or program) that contains an address.
#pragma once

namespace platform {

// The handle the platform's loader knows the library by (dlopen's on Linux, the module handle
// on Windows), without changing its reference count; null for an address outside every library.
void* LibraryHandleOf(const void* address);

}  // namespace platform
