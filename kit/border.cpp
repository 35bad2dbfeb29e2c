#include "kit/border.h"

#include <algorithm>
#include <cstring>

#include "kit/detail/check.h"
#include "kit/detail/rows.h"

namespace kit {
namespace {

IppStatus CheckFit(Size inner, Size outer, int32_t top, int32_t left) {
    if (top < 0 || left < 0) return kSizeError;
    if (int64_t{inner.width} + left > outer.width) return kSizeError;
    if (int64_t{inner.height} + top > outer.height) return kSizeError;
    return kOk;
}

// Every destination row is built from one source row, so rows are independent: row y takes
// source row clamp(y - top). In place the source row is the destination's own inner part
// (moving it onto itself is skipped) and only the frame samples are written, which no other
// row reads.
void Replicate(const float* src, int32_t srcStep, Size srcRoi, float* dst, int32_t dstStep,
               Size dstRoi, int32_t top, int32_t left) {
    const int32_t w = srcRoi.width;
    detail::ForEachRow(dstRoi.height, detail::Samples(dstRoi.width, dstRoi.height), [&](int32_t y) {
        const float* from = detail::RowAt(src, srcStep, std::clamp(y - top, 0, srcRoi.height - 1));
        float* row = detail::RowAt(dst, dstStep, y);
        if (from != row + left) std::memmove(row + left, from, sizeof(float) * w);
        std::fill(row, row + left, from[0]);
        std::fill(row + left + w, row + dstRoi.width, from[w - 1]);
    });
}

}  // namespace

IppStatus CopyReplicateBorder(const float* src, int32_t srcStep, Size srcRoi, float* dst,
                              int32_t dstStep, Size dstRoi, int32_t top, int32_t left) {
    IppStatus status = detail::CheckPlanes(srcRoi, {detail::Plane(src, srcStep)});
    if (status != kOk) return status;
    status = detail::CheckPlanes(dstRoi, {detail::Plane(dst, dstStep)});
    if (status != kOk) return status;
    if ((status = CheckFit(srcRoi, dstRoi, top, left)) != kOk) return status;
    Replicate(src, srcStep, srcRoi, dst, dstStep, dstRoi, top, left);
    return kOk;
}

IppStatus ReplicateBorder(float* dst, int32_t dstStep, Size dstRoi, Size innerRoi, int32_t top,
                          int32_t left) {
    IppStatus status = detail::CheckPlanes(dstRoi, {detail::Plane(dst, dstStep)});
    if (status != kOk) return status;
    if (innerRoi.width < 1 || innerRoi.height < 1) return kSizeError;
    if ((status = CheckFit(innerRoi, dstRoi, top, left)) != kOk) return status;
    const float* inner = detail::RowAt(dst, dstStep, top) + left;
    Replicate(inner, dstStep, innerRoi, dst, dstStep, dstRoi, top, left);
    return kOk;
}

}  // namespace kit
