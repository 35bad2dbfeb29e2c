// Row kernels of the row and column convolution, one set per code path; kit/convolve.cpp drives
// them.
#pragma once

#include <cstdint>

namespace kit::avx2 {

// out[x] = sum over i of taps[i] * src[x + i] for x in [0, width), i in [0, size).
void ConvolveRow(const float* src, const float* taps, int32_t size, int32_t width, float* out);

// out[x] = sum over i of taps[i] * (row i from top, rows step bytes apart)[x] for x in [0, width),
// i in [0, size).
void ConvolveColumns(const float* top, int32_t step, const float* taps, int32_t size, int32_t width,
                     float* out);

}  // namespace kit::avx2
