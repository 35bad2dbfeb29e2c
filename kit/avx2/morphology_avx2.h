// Row kernels of erosion and dilation, one set per code path; kit/morphology.cpp drives them.
// The maximum of a and b is a > b ? a : b and the minimum a < b ? a : b on both paths, so that
// both give the same bits, not-a-number samples included.
#pragma once

#include <cstdint>

namespace kit::avx2 {

// out[i] = max(a[i], b[i]) (min) for i in [0, n); out may be a or b.
void MaxRows(const float* a, const float* b, float* out, int32_t n);
void MinRows(const float* a, const float* b, float* out, int32_t n);

// out[i] = max (min) of e[i .. i + window - 1] for i in [0, n), by doubling runs in e, which
// holds n + window - 1 samples and is overwritten.
void MaxRuns(float* e, int32_t window, float* out, int32_t n);
void MinRuns(float* e, int32_t window, float* out, int32_t n);

}  // namespace kit::avx2
