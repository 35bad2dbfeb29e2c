#include "kit/statistics.h"

#include <cstring>
#include <limits>

#include "kit/avx2/statistics_avx2.h"
#include "kit/detail/check.h"
#include "kit/detail/path.h"
#include "kit/detail/rows.h"

namespace kit {
namespace baseline {

uint32_t Bits(float x) {
    uint32_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

float FromBits(uint32_t b) {
    float x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

// The smaller of a running minimum m and a sample x. NaN samples lose to everything, and -0 is
// taken as smaller than +0: the order is then total, so rows, vector lanes and threads may be
// combined in any order with the same bits as the result.
float Lesser(float m, float x) {
    if (x < m || m != m) return x;
    if (x == m) return FromBits(Bits(m) | Bits(x));
    return m;
}

// The larger, with +0 above -0.
float Greater(float m, float x) {
    if (x > m || m != m) return x;
    if (x == m) return FromBits(Bits(m) & Bits(x));
    return m;
}

float MinRow(const float* src, int32_t n) {
    float m = std::numeric_limits<float>::quiet_NaN();
    for (int32_t i = 0; i < n; ++i)
        m = Lesser(m, src[i]);
    return m;
}

float MaxRow(const float* src, int32_t n) {
    float m = std::numeric_limits<float>::quiet_NaN();
    for (int32_t i = 0; i < n; ++i)
        m = Greater(m, src[i]);
    return m;
}

}  // namespace baseline

namespace {

using RowExtreme = float (*)(const float* src, int32_t n);
using Combine = float (*)(float m, float x);

// NaN when every sample is NaN.
IppStatus Extreme(const float* src, int32_t srcStep, Size size, float* result, RowExtreme row,
                  Combine combine) {
    if (result == nullptr) return kNullPointer;
    IppStatus status = detail::CheckPlanes(size, {detail::Plane(src, srcStep)});
    if (status != kOk) return status;
    float extreme = std::numeric_limits<float>::quiet_NaN();
    if (!detail::WorthRegion(size.height, detail::Samples(size.width, size.height))) {
        for (int32_t y = 0; y < size.height; ++y)
            extreme = combine(extreme, row(detail::RowAt(src, srcStep, y), size.width));
        *result = extreme;
        return kOk;
    }
    detail::CountRegion();
#pragma omp parallel
    {
        float local = std::numeric_limits<float>::quiet_NaN();
#pragma omp for schedule(static)
        for (int32_t y = 0; y < size.height; ++y) {
            local = combine(local, row(detail::RowAt(src, srcStep, y), size.width));
        }
#pragma omp critical(kit_statistics_extreme)
        extreme = combine(extreme, local);
    }
    *result = extreme;
    return kOk;
}

}  // namespace

IppStatus MinValue(const float* src, int32_t srcStep, Size size, float* result) {
    return Extreme(src, srcStep, size, result, detail::Pick(baseline::MinRow, avx2::MinRow),
                   baseline::Lesser);
}

IppStatus MaxValue(const float* src, int32_t srcStep, Size size, float* result) {
    return Extreme(src, srcStep, size, result, detail::Pick(baseline::MaxRow, avx2::MaxRow),
                   baseline::Greater);
}

}  // namespace kit
