// AVX2 rows of the Lab conversions: bit for bit the results of the baseline rows.
#pragma once

#include <cstdint>

namespace kit::avx2 {

// n pixels of three interleaved floats; dst may equal src.
void RgbToLabRow(const float* src, float* dst, int32_t n);
void LabToRgbRow(const float* src, float* dst, int32_t n);

}  // namespace kit::avx2
