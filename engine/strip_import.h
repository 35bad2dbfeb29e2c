// Import of one strip of the host input, the unit of work of Pre and PreSerial.
#pragma once

#include <cstdint>

#include "engine/host_image_desc.h"
#include "engine/strip_geometry.h"
#include "image/KeImage.h"

// Fills strip s (of `geometry`) of the image from the host input, slice by slice, scaled to
// 0..1. When `ycbcr` is not null, the YCbCr form of each imported slice (RgbToYCbCrMatrix) goes
// into the same rows of it; then the image and ycbcr have three planes and one size. The depth
// code and plane count must have passed CheckExchange. Throws NO_MEMORY_ERROR when the scratch
// planes cannot be had, std::bad_alloc when a view cannot.
void ImportStrip(KeImage& image, KeImage* ycbcr, const HostImageDesc& desc,
                 const StripGeometry& geometry, int32_t s);

// The same for the slices of one run of strip run.strip only.
void ImportSlices(KeImage& image, KeImage* ycbcr, const HostImageDesc& desc,
                  const StripGeometry& geometry, const SliceRun& run);
