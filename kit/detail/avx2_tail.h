// Row tails of the AVX2 kernels. Include from kit/avx2/*.cpp only: these functions are compiled
// for AVX2 wherever they are used.
#pragma once

#include <immintrin.h>

#include <cstdint>

namespace kit::avx2 {

// Lanes 0 to remaining - 1 set, for masked loads and stores of the last samples of a row.
static inline __m256i TailMask(int32_t remaining) {
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(remaining),
                              _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

}  // namespace kit::avx2
