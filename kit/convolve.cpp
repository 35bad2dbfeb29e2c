/*
 * Convolves a float plane with one set of taps, along rows or down columns. FilterRow and
 * FilterColumn pick the baseline or AVX2 kernel and wrap it in a lambda that locates the source
 * samples for one output row. Convolve checks the arguments first, then runs that lambda for every
 * row through ForEachRow.
 */
#include "kit/convolve.h"

#include "kit/avx2/convolve_avx2.h"
#include "kit/detail/check.h"
#include "kit/detail/path.h"
#include "kit/detail/rows.h"

namespace kit {
namespace baseline {

// Accumulates in out so that the compiler can vectorise across columns; each column's sum is
// formed in the same order as on the AVX2 path.
void ConvolveRow(const float* src, const float* taps, int32_t size, int32_t width, float* out) {
    // The first tap assigns instead of adding, so out needs no clearing. It also overwrites out
    // before the later taps read src, which is why the two must not overlap.
    for (int32_t x = 0; x < width; ++x)
        out[x] = taps[0] * src[x];
    for (int32_t i = 1; i < size; ++i) {
        const float t = taps[i];
        for (int32_t x = 0; x < width; ++x)
            out[x] = out[x] + t * src[x + i];
    }
}

void ConvolveColumns(const float* top, int32_t step, const float* taps, int32_t size, int32_t width,
                     float* out) {
    for (int32_t x = 0; x < width; ++x)
        out[x] = taps[0] * top[x];
    for (int32_t i = 1; i < size; ++i) {
        const float t = taps[i];
        const float* row = detail::RowAt(top, step, i);
        for (int32_t x = 0; x < width; ++x)
            out[x] = out[x] + t * row[x];
    }
}

}  // namespace baseline

namespace {

IppStatus Check(const float* src, int32_t srcStep, const float* dst, int32_t dstStep, Size roi,
                const float* taps, int32_t kernelSize, int32_t anchor) {
    IppStatus status =
        detail::CheckPlanes(roi, {detail::Plane(src, srcStep), detail::Plane(dst, dstStep)});
    if (status != kOk) return status;
    if (taps == nullptr) return kNullPointer;
    if (kernelSize < 1) return kMaskSizeError;
    // Runs after the size check, so at least one anchor is valid: a kernel of 3 accepts 0, 1 and
    // 2.
    if (anchor < 0 || anchor >= kernelSize) return kAnchorError;
    return kOk;
}

// Checks the arguments, then has rowFn(y, output row y) write every output row; rows are
// independent, so any split among threads gives the same bits.
template <class RowFn>
IppStatus Convolve(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size roi,
                   const float* taps, int32_t kernelSize, int32_t anchor, const RowFn& rowFn) {
    const IppStatus status = Check(src, srcStep, dst, dstStep, roi, taps, kernelSize, anchor);
    if (status != kOk) return status;
    // Counts multiplications, not pixels, so longer kernels weigh more: 100 x 10 samples with 5
    // taps give 5000, or 500 per row.
    const int64_t work = detail::Samples(roi.width, roi.height) * kernelSize;
    detail::ForEachRow(roi.height, work,
                       [&](int32_t y) { rowFn(y, detail::RowAt(dst, dstStep, y)); });
    return kOk;
}

}  // namespace

IppStatus FilterRow(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size roi,
                    const float* taps, int32_t kernelSize, int32_t anchor) {
    const auto row = detail::Pick(baseline::ConvolveRow, avx2::ConvolveRow);
    return Convolve(
        src, srcStep, dst, dstStep, roi, taps, kernelSize, anchor, [&](int32_t y, float* out) {
            // Moving back by anchor lets the kernel index from 0: with 5 taps and anchor 2, out[0]
            // reads columns -2 to 2.
            row(detail::RowAt(src, srcStep, y) - anchor, taps, kernelSize, roi.width, out);
        });
}

IppStatus FilterColumn(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size roi,
                       const float* taps, int32_t kernelSize, int32_t anchor) {
    const auto columns = detail::Pick(baseline::ConvolveColumns, avx2::ConvolveColumns);
    return Convolve(src, srcStep, dst, dstStep, roi, taps, kernelSize, anchor,
                    [&](int32_t y, float* out) {
                        // The first row may lie above the region: with anchor 1, output row 0
                        // starts at source row -1.
                        columns(detail::RowAt(src, srcStep, y - anchor), srcStep, taps, kernelSize,
                                roi.width, out);
                    });
}

}  // namespace kit
