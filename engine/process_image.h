// The engine's entry: import the host's input buffer, enhance, export into the output buffer.
#pragma once

#include "engine/enhance_params.h"
#include "engine/host_image_desc.h"

// Throws NO_MEMORY_ERROR, IppStatus or std::bad_alloc on failure; the output buffer is then
// left unwritten.
void ProcessImage(const HostImageDesc& desc, const EnhanceParams& params);
