// Argument checks shared by the kit's plane operations. Every refusal happens before any sample
// is written.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "kit/size.h"
#include "kit/status.h"

namespace kit::detail {

// One plane argument: its first sample, its row step in bytes and the bytes of one pixel.
struct PlaneArg {
    const void* data;
    int32_t step;
    int32_t pixelBytes;
};

template <class T>
PlaneArg Plane(const T* data, int32_t step, int32_t channels = 1) {
    return PlaneArg{data, step, static_cast<int32_t>(sizeof(T)) * channels};
}

// kNullPointer for a missing plane, kSizeError for a region below 1 x 1, kStepError for a step
// shorter than a row of the region; checked in that order.
inline IppStatus CheckPlanes(Size size, std::initializer_list<PlaneArg> planes) {
    for (const PlaneArg& p : planes) {
        if (p.data == nullptr) return kNullPointer;
    }
    if (size.width < 1 || size.height < 1) return kSizeError;
    for (const PlaneArg& p : planes) {
        if (p.step < int64_t{size.width} * p.pixelBytes) return kStepError;
    }
    return kOk;
}

}  // namespace kit::detail
