// Module resources copied into handles.
#include "shell/handles/resource_handles.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/resource.h"
#include "shell/handles/byte_routines.h"
#include "shell/handles/locked_handle.h"
#include "shell/suite_ref.h"

namespace {

// A new handle of count bytes, filled by fill(data) while locked high; a handle that cannot be
// locked is given back.
template <class Fill>
HostHandle NewFilledHandle(const HandleServices* services, int32_t count, Fill fill) {
    HostHandle handle = HandleNew(services, count);
    if (handle == nullptr) return nullptr;
    {
        LockedHandle locked(services, handle, true);
        if (locked.Data() != nullptr) {
            fill(locked.Data());
            return handle;
        }
    }
    HandleDispose(services, handle);
    return nullptr;
}

HostHandle StringEntryToHandle(const HandleServices* services, int32_t id, size_t* size) {
    // The platform counts the zero in its limit: a 255-byte limit gives at most 254 characters.
    char text[256] = {};
    const int n =
        platform::LoadModuleString(LookupModuleInstance(nullptr), id, text, kPStringMaxLength + 1);
    if (n <= 0) return nullptr;
    HostHandle handle = NewFilledHandle(services, n + 2, [&](uint8_t* data) {
        data[0] = static_cast<uint8_t>(n);
        std::memcpy(data + 1, text, static_cast<size_t>(n) + 1);
    });
    *size = static_cast<size_t>(handle != nullptr ? n + 2 : n);
    return handle;
}

HostHandle ResourceBytesToHandle(const HandleServices* services, uint32_t type, int32_t id,
                                 size_t* size) {
    char typeText[5];
    FourCharToText(type, typeText);
    // A number names the resource as "#id" does on the platform.
    const std::optional<platform::ResourceData> resource =
        platform::FindModuleResource(LookupModuleInstance(nullptr), typeText, id);
    if (!resource) return nullptr;
    *size = resource->size;
    // Handles hold less than 2 GiB.
    if (resource->size > static_cast<uint32_t>(INT32_MAX)) return nullptr;
    return NewFilledHandle(services, static_cast<int32_t>(resource->size), [&](uint8_t* data) {
        std::memcpy(data, resource->bytes, resource->size);
    });
}

}  // namespace

HostHandle ResourceToHandle(const HandleServices* services, uint32_t type, int32_t id,
                            size_t* size) {
    *size = 0;
    if (type == kStringEntryType) return StringEntryToHandle(services, id, size);
    return ResourceBytesToHandle(services, type, id, size);
}

void LoadResourceString(const HandleServices* services, int32_t id, PString* s) {
    size_t size = 0;
    HostHandle handle = ResourceToHandle(services, kStringEntryType, id, &size);
    PStringClear(s);
    if (handle == nullptr) return;
    if (size > 1) {
        LockedHandle locked(services, handle);
        // A host may hand out more than was asked: only the length byte's characters count,
        // and no more than the handle was given.
        if (locked.Data() != nullptr) {
            const int n =
                std::min<int>({locked.Data()[0], kPStringMaxLength, static_cast<int>(size) - 1});
            PStringAppendRange(s, locked.Data(), 1, static_cast<int16_t>(n));
        }
    }
    HandleDispose(services, handle);
}
