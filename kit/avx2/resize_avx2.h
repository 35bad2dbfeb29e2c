// Row kernels of the linear resize, one set per code path; kit/resize.cpp drives them.
#pragma once

#include <cstdint>

namespace kit::avx2 {

// out[x] = w0 * a[x] + w1 * b[x] for x in [0, n): the mix of two source rows.
void ResizeColumns(const float* a, const float* b, float w0, float w1, float* out, int32_t n);

// out[x] = w0[x] * t[i0[x]] + w1[x] * t[i1[x]] for x in [0, n): the mix of two columns. The
// indices do not decrease with x, and t may be read up to 16 samples past its largest index.
void ResizeRow(const float* t, const int32_t* i0, const int32_t* i1, const float* w0,
               const float* w1, float* out, int32_t n);

}  // namespace kit::avx2
