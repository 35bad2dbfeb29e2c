/*
 * Applies a 3 x 4 matrix, three weights and an offset per target plane, to each pixel of three
 * float planes. The entry point checks its pointers and planes, picks one row kernel for the whole
 * call, and has it run on every row. The results are not clamped.
 */
#include "kit/color.h"

#include "kit/avx2/color_avx2.h"
#include "kit/detail/check.h"
#include "kit/detail/path.h"
#include "kit/detail/rows.h"

namespace kit {
namespace baseline {

// All three sources of a pixel are read before any target is written, so the planes may be
// twisted in place.
void ColorTwist3Row(const float* const src[3], float* const dst[3], int32_t n,
                    const float m[3][4]) {
    for (int32_t i = 0; i < n; ++i) {
        // Local copies keep the sources intact when a target plane is also a source: r1 still
        // needs s0 after dst[0][i] has replaced it.
        const float s0 = src[0][i], s1 = src[1][i], s2 = src[2][i];
        // The sum runs left to right with the offset last; regrouping it may change the rounding.
        // Weights 0.5, 0.25, 0.25 and offset 1 turn (2, 4, 8) into 1 + 1 + 2 + 1 = 5.
        const float r0 = m[0][0] * s0 + m[0][1] * s1 + m[0][2] * s2 + m[0][3];
        const float r1 = m[1][0] * s0 + m[1][1] * s1 + m[1][2] * s2 + m[1][3];
        const float r2 = m[2][0] * s0 + m[2][1] * s1 + m[2][2] * s2 + m[2][3];
        dst[0][i] = r0;
        dst[1][i] = r1;
        dst[2][i] = r2;
    }
}

}  // namespace baseline

IppStatus ColorTwist3(const float* const src[3], int32_t srcStep, float* const dst[3],
                      int32_t dstStep, Size size, const float matrix[3][4]) {
    // The pointer arrays must be checked first, because the plane check below already reads src[0]
    // to dst[2].
    if (src == nullptr || dst == nullptr || matrix == nullptr) return kNullPointer;
    IppStatus status =
        detail::CheckPlanes(size, {detail::Plane(src[0], srcStep), detail::Plane(src[1], srcStep),
                                   detail::Plane(src[2], srcStep), detail::Plane(dst[0], dstStep),
                                   detail::Plane(dst[1], dstStep), detail::Plane(dst[2], dstStep)});
    if (status != kOk) return status;
    const auto row = detail::Pick(baseline::ColorTwist3Row, avx2::ColorTwist3Row);
    // The work figure is tripled because each pixel yields three samples.
    detail::ForEachRow(size.height, 3 * detail::Samples(size.width, size.height), [&](int32_t y) {
        row(detail::RowsAt(src, srcStep, y).data(), detail::RowsAt(dst, dstStep, y).data(),
            size.width, matrix);
    });
    return kOk;
}

}  // namespace kit
