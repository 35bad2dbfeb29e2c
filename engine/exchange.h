// The host pixel exchange: host interleaved rows of 8-bit, 16-bit or float samples to planar
// float images in 0..1 (Pre) and back (Post), in parallel strips of 10-row slices.
#pragma once

#include <cstdint>

#include "engine/host_image_desc.h"
#include "image/KeImage.h"

// Fills the allocated image (1 or 3 planes, the host rectangle's size) from the input buffer;
// float samples are read within the engine's bound (BoundSamples). The second argument is not
// read. Throws std::invalid_argument for a depth code or plane count
// the exchange does not know, before any sample is touched, and NO_MEMORY_ERROR when a view or
// scratch plane cannot be allocated.
void Pre(KeImage* image, int32_t unused, const HostImageDesc* desc);

// Writes result into the output buffer, optionally after the YCbCr-to-RGB twist (twist 1) and,
// with blend 1 and opacity below 1, a blend clamp(r, 0, 1) * opacity + s * (1 - opacity) with
// source, whose samples are changed by it. Result and source must have the same size and plane
// count (they may be one image). The result's samples are scaled in place to the host range.
// Throws as Pre; also std::invalid_argument for a twist of a one-plane image.
void Post(KeImage* result, KeImage* source, float opacity, uint8_t twist, const HostImageDesc* desc,
          uint8_t blend);
