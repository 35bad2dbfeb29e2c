// Whole-image conversion between the host buffers and a KeImage, on the calling thread and
// without scaling: the planes hold the host's sample values. The export is
// KeImage::ExportHostImage.
#pragma once

#include "engine/host_image_desc.h"
#include "image/KeImage.h"

// A new image (the caller's, to delete) of the record's size and plane count, holding the host
// input's samples: 8-bit 0..255 and 16-bit values as stored, float read within the engine's
// bound (BoundSamples). Throws
// std::invalid_argument for a plane count other than 1 or 3 or an unknown depth code before
// anything is allocated, and NO_MEMORY_ERROR when the image or its scratch planes cannot be had.
KeImage* ImportHostImage(const HostImageDesc* desc);
