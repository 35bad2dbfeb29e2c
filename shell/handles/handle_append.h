// Growing a handle by another's bytes.
#pragma once

#include <cstdint>

#include "shell/handle_services.h"

// Appends source's bytes to the handle in *target, or puts a new handle holding them there when
// the slot is empty. Returns -50 for a null slot, else 0, also when nothing could be copied
// (an empty source, a handle that cannot grow or be locked, or a result of 2 GiB or more).
int16_t HandleAppend(const HandleServices* services, HostHandle* target, HostHandle source);

// Puts a new handle holding source's bytes into the empty slot *target. Returns -50 for a null
// slot or one that already holds a handle (which is left as it is), else as HandleAppend.
int16_t HandleCopyNew(const HandleServices* services, HostHandle* target, HostHandle source);
