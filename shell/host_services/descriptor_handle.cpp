/*
 * Hands a handle's contents to the scripting writer and gives up the handle only after status 0,
 * clearing the caller's variable so that no disposed handle remains in it.
 */
#include "shell/host_services/descriptor_handle.h"

#include "shell/host_result.h"

int16_t PutDescriptorHandle(ScriptServices* services, const HandleServices* handles,
                            ScriptToken token, uint32_t key, uint32_t type, HostHandle* handle) {
    if (handle == nullptr) return kResultMissingArgument;
    const int16_t status = services->writer->putHandle(token, key, type, *handle);
    if (status == kResultOk) {
        HandleDispose(handles, *handle);
        *handle = nullptr;
    }
    return status;
}
