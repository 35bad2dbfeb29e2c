// The host import on the calling thread, strip after strip, with an optional YCbCr copy.
#pragma once

#include <cstdint>

#include "engine/host_image_desc.h"
#include "image/KeImage.h"

// Imports and scales the host input into target exactly as Pre does (target allocated with the
// host rectangle's size and 1 or 3 planes), on the calling thread. With twist 1 it also writes
// the YCbCr form of the imported samples (RgbToYCbCrMatrix) into colourTarget, which then has
// three planes and target's size; with any other twist colourTarget is not touched. Throws
// std::invalid_argument for a depth code or plane count the exchange does not know, or a twist
// without three planes in both images, before any sample is touched; NO_MEMORY_ERROR when
// scratch planes or views cannot be had.
void PreSerial(KeImage* colourTarget, KeImage* target, uint8_t twist, const HostImageDesc* desc);
