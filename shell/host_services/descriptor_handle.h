// Putting a handle's contents into a scripting descriptor being written.
#pragma once

#include <cstdint>

#include "shell/handle_services.h"
#include "shell/host_handle.h"
#include "shell/script_services.h"

// Passes *handle under `key` with `type` to the writer's handle operation. When the host takes
// it (status 0) the handle is disposed of and *handle becomes null; otherwise it stays with the
// caller. Returns the host's status, or -1715 for a null handle variable. The writer table is
// not tested: ScriptServicesUsable must have passed.
int16_t PutDescriptorHandle(ScriptServices* services, const HandleServices* handles,
                            ScriptToken token, uint32_t key, uint32_t type, HostHandle* handle);
