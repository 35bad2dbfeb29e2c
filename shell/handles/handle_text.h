// Text into and out of handles: a handle holds the characters only, without a length byte or a
// terminating zero.
#pragma once

#include <cstddef>

#include "shell/handle_services.h"
#include "shell/strings/pstring.h"

// buffer = the handle's first bufferSize - 1 bytes at most and a zero; empty for a null handle
// or one that cannot be locked. A buffer of fewer than 2 bytes is left alone.
void HandleToCString(const HandleServices* services, HostHandle handle, char* buffer,
                     size_t bufferSize);

// s = the handle's first 254 bytes at most; empty for a null handle or one that cannot be locked.
void HandleToPString(const HandleServices* services, HostHandle handle, PString* s);

// A new handle holding text's characters (no zero), or null when it cannot be made and filled.
HostHandle CStringToHandle(const HandleServices* services, const char* text);

// A new handle holding s's characters (no length byte), or null when it cannot be made and
// filled.
HostHandle PStringToHandle(const HandleServices* services, const PString* s);
