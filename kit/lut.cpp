#include "kit/lut.h"

#include <algorithm>

#include "kit/detail/check.h"
#include "kit/detail/rows.h"

namespace kit {
namespace baseline {

// The cubic through four (level, value) pairs at x, in Lagrange form: each factor is formed on
// its own, so at a level the polynomial gives that level's value exactly.
float CubicThrough(const float* levels, const float* values, float x) {
    float sum = 0.0f;
    for (int32_t i = 0; i < 4; ++i) {
        float term = values[i];
        for (int32_t j = 0; j < 4; ++j) {
            if (j != i) term *= (x - levels[j]) / (levels[i] - levels[j]);
        }
        sum += term;
    }
    return sum;
}

// Between levels k and k + 1 the cubic runs through levels k - 1 to k + 2; the first and last
// intervals use the four pairs at their end.
void LutCubicRow(const float* src, float* dst, int32_t width, const float* levels,
                 const float* values, int32_t n) {
    for (int32_t i = 0; i < width; ++i) {
        const float x = src[i];
        if (!(x >= levels[0] && x <= levels[n - 1])) {
            dst[i] = x;
            continue;
        }
        const int32_t k =
            static_cast<int32_t>(std::upper_bound(levels, levels + n, x) - levels) - 1;
        const int32_t first = std::clamp(k - 1, 0, n - 4);
        dst[i] = CubicThrough(levels + first, values + first, x);
    }
}

}  // namespace baseline

IppStatus LutCubic(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size size,
                   const float* levels, const float* values, int32_t n) {
    if (levels == nullptr || values == nullptr) return kNullPointer;
    IppStatus status =
        detail::CheckPlanes(size, {detail::Plane(src, srcStep), detail::Plane(dst, dstStep)});
    if (status != kOk) return status;
    if (n < 4) return kBadArgument;
    for (int32_t k = 1; k < n; ++k) {
        if (!(levels[k - 1] < levels[k])) return kBadArgument;
    }
    detail::ForEachRow(size.height, detail::Samples(size.width, size.height), [&](int32_t y) {
        baseline::LutCubicRow(detail::RowAt(src, srcStep, y), detail::RowAt(dst, dstStep, y),
                              size.width, levels, values, n);
    });
    return kOk;
}

}  // namespace kit
