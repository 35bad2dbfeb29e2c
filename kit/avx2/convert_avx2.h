// AVX2 rows of the conversions and of the channel split and merge: bit for bit the results of
// the baseline rows.
#pragma once

#include <cstdint>

#include "kit/convert.h"

namespace kit::avx2 {

void ToFloatRow(const uint8_t* src, float* dst, int32_t n);
void ToFloatRow(const uint16_t* src, float* dst, int32_t n);
void FromFloatRow(const float* src, uint8_t* dst, int32_t n, RoundMode round);
void FromFloatRow(const float* src, uint16_t* dst, int32_t n, RoundMode round);

void SplitRow(const uint8_t* src, uint8_t* const dst[3], int32_t n);
void SplitRow(const uint16_t* src, uint16_t* const dst[3], int32_t n);
void SplitRow(const float* src, float* const dst[3], int32_t n);
void MergeRow(const uint8_t* const src[3], uint8_t* dst, int32_t n);
void MergeRow(const uint16_t* const src[3], uint16_t* dst, int32_t n);
void MergeRow(const float* const src[3], float* dst, int32_t n);

}  // namespace kit::avx2
