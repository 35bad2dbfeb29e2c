// AVX2 row of the three-plane colour twist: bit for bit the result of the baseline row.
#pragma once

#include <cstdint>

namespace kit::avx2 {

void ColorTwist3Row(const float* const src[3], float* const dst[3], int32_t n, const float m[3][4]);

}  // namespace kit::avx2
