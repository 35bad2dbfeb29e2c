// Tile kernel of the transposition; kit/transpose.cpp drives it.
#pragma once

#include <cstdint>

namespace kit::avx2 {

// Transposes the rows x cols block at src into dst (cols rows of rows samples); steps in floats.
void TransposeBlock(const float* src, int64_t srcStride, float* dst, int64_t dstStride,
                    int32_t rows, int32_t cols);

}  // namespace kit::avx2
