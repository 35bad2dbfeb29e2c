/*
 * Checks its arguments, then reverses in place; an odd length's middle element stays put.
 */
#include "kit/flip.h"

#include <algorithm>

namespace kit {

IppStatus Flip(float* data, int32_t length) {
    if (data == nullptr) return kNullPointer;
    if (length < 1) return kSizeError;
    std::reverse(data, data + length);
    return kOk;
}

}  // namespace kit
