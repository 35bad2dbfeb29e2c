// The module's own resources and string-table entries in handles.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/handle_services.h"
#include "shell/strings/pstring.h"

constexpr uint32_t kStringEntryType = 0x53545220;  // 'STR '

// A new handle holding resource id of type from the module's own resources, or null when it is
// missing or cannot be copied into a handle; *size is set in every case (0 when missing).
// - 'STR ': string-table entry id, at most 254 characters, as length byte, characters and zero
//   (n + 2 bytes for n characters); *size is n when no filled handle can be had.
// - Any other type, named by its four characters: the resource's bytes; *size is the
//   resource's size, also when no handle can be had.
HostHandle ResourceToHandle(const HandleServices* services, uint32_t type, int32_t id,
                            size_t* size);

// s = string-table entry id, at most 254 characters; empty when the module has none.
void LoadResourceString(const HandleServices* services, int32_t id, PString* s);
