// The library start-up of the module: on every notification the platform gives a loaded library
// (process and thread attach and detach) it calls ModuleEntry with the library's own handle.
// The start-up code goes into the module only (the vexa_platform_start objects).
#pragma once

#include <cstdint>

namespace platform {

// Notification reasons, valued as Windows gives them.
constexpr uint32_t kProcessDetach = 0;
constexpr uint32_t kProcessAttach = 1;
constexpr uint32_t kThreadAttach = 2;
constexpr uint32_t kThreadDetach = 3;

}  // namespace platform

// Defined by the module. Returns non-zero to let the notification succeed.
int32_t ModuleEntry(void* instance, uint32_t reason, void* reserved);
