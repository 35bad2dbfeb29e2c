// AVX2 rows of the plane extremes: the same result as the baseline rows.
#pragma once

#include <cstdint>

namespace kit::avx2 {

float MinRow(const float* src, int32_t n);
float MaxRow(const float* src, int32_t n);

}  // namespace kit::avx2
