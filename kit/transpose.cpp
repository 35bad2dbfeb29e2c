#include "kit/transpose.h"

#include <algorithm>

#include "kit/avx2/transpose_avx2.h"
#include "kit/detail/check.h"
#include "kit/detail/path.h"
#include "kit/detail/rows.h"

namespace kit {
namespace {

// Blocks small enough that a block's source rows and destination rows stay in the first-level
// cache together.
constexpr int32_t kBlock = 32;

}  // namespace

namespace baseline {

void TransposeBlock(const float* src, int64_t srcStride, float* dst, int64_t dstStride,
                    int32_t rows, int32_t cols) {
    for (int32_t x = 0; x < cols; ++x)
        for (int32_t y = 0; y < rows; ++y)
            dst[x * dstStride + y] = src[y * srcStride + x];
}

}  // namespace baseline

// Each band of kBlock destination rows is one unit of work; samples are only moved, so any split
// gives the same result.
IppStatus Transpose(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size srcRoi) {
    const Size dstRoi{srcRoi.height, srcRoi.width};
    IppStatus status = detail::CheckPlanes(srcRoi, {detail::Plane(src, srcStep)});
    if (status != kOk) return status;
    if ((status = detail::CheckPlanes(dstRoi, {detail::Plane(dst, dstStep)})) != kOk) return status;
    if (srcStep % 4 != 0 || dstStep % 4 != 0) return kStepError;
    const auto block = detail::Pick(baseline::TransposeBlock, avx2::TransposeBlock);
    const int64_t srcStride = srcStep / 4;
    const int64_t dstStride = dstStep / 4;
    const int32_t bands = (srcRoi.width + kBlock - 1) / kBlock;
    detail::ForEachRow(bands, detail::Samples(srcRoi.width, srcRoi.height), [&](int32_t band) {
        const int32_t x0 = band * kBlock;
        const int32_t cols = std::min(kBlock, srcRoi.width - x0);
        for (int32_t y0 = 0; y0 < srcRoi.height; y0 += kBlock) {
            block(src + y0 * srcStride + x0, srcStride, dst + x0 * dstStride + y0, dstStride,
                  std::min(kBlock, srcRoi.height - y0), cols);
        }
    });
    return kOk;
}

}  // namespace kit
