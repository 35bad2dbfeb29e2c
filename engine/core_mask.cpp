#include "engine/core_mask.h"

#include "kit/status.h"

namespace {

// The largest side whose square mask, n * n bytes, is still a positive int32 count.
constexpr int64_t kMaxMaskSide = 46340;

}  // namespace

int32_t MaskSide(int32_t radius) {
    const int64_t n = 2 * static_cast<int64_t>(radius) + 1;
    if (n < 1 || n > kMaxMaskSide) throw kit::kMaskSizeError;
    return static_cast<int32_t>(n);
}

int32_t PaddedMaskSide(int32_t radius) {
    const int32_t n = MaskSide(radius);
    if (n < 3) throw kit::kBadArgument;
    return n;
}
