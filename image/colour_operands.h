// The colour operations read planes 0, 1 and 2 of their source as one colour per pixel and
// write a target of the source's size; operands that do not fit are refused before anything is
// allocated or written.
#pragma once

#include <cstdint>

#include "image/KeImage.h"

// Throws kit::kSizeError for a source of fewer than three planes, and for a target that is
// neither empty nor of the source's size with leastPlanes to mostPlanes planes.
void CheckColourOperands(const KeImage& target, const KeImage& source, int32_t leastPlanes,
                         int32_t mostPlanes);
