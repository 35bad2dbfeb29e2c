// A version triple in a handle: three int32 at offsets 0, 4 and 8, most significant byte first.
#pragma once

#include <cstdint>

#include "shell/handle_services.h"
#include "shell/strings/pstring.h"

// a, b, c = the triple; all three 0 when the handle holds fewer than 12 bytes or cannot be
// locked. Does nothing when any pointer is null.
void HandleReadTriple(const HandleServices* services, HostHandle handle, int32_t* a, int32_t* b,
                      int32_t* c);

// s = the triple as signed decimal numbers joined by '.', as "4.0.1".
void HandleTripleToPString(const HandleServices* services, HostHandle handle, PString* s);
