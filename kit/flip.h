// Reversal of a vector of floats in place: element i and element length - 1 - i trade places.
#pragma once

#include <cstdint>

#include "kit/status.h"

namespace kit {

// kNullPointer for a missing vector, kSizeError for a length below 1.
IppStatus Flip(float* data, int32_t length);

}  // namespace kit
