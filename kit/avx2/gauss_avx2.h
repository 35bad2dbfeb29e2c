// Row kernels of the Gaussian filter, one set per code path; kit/gauss.cpp drives them.
#pragma once

#include <cstdint>

namespace kit::avx2 {

// out[x] = taps[0] * rows[r][x] + sum over i = 1..r of taps[i] * (rows[r - i][x] + rows[r + i][x])
// for x in [begin, end), accumulated in that order.
void GaussColumns(const float* const* rows, const float* taps, int32_t radius, int32_t begin,
                  int32_t end, float* out);

// out[x] = taps[0] * v[x] + sum over i = 1..r of taps[i] * (v[x - i] + v[x + i]) for x in
// [0, width); v must be readable from -r to width + r.
void GaussRow(const float* v, const float* taps, int32_t radius, int32_t width, float* out);

}  // namespace kit::avx2
