// AVX2 rows of the plane arithmetic: bit for bit the results of the baseline rows.
#pragma once

#include <cstdint>

namespace kit::avx2 {

// These rows need a processor with AVX2, so arith.cpp reaches them through detail::Pick. n counts
// samples, not bytes, and dst may equal src.
void AddConstantRow(const float* src, float value, float* dst, int32_t n);
void SubtractConstantRow(const float* src, float value, float* dst, int32_t n);
void MultiplyConstantRow(const float* src, float value, float* dst, int32_t n);
// dst = value / src.
void DivideReverseConstantRow(const float* src, float value, float* dst, int32_t n);
// A NaN sample stays NaN here and in MaxConstantRow.
void MinConstantRow(const float* src, float limit, float* dst, int32_t n);
void MaxConstantRow(const float* src, float limit, float* dst, int32_t n);
// Where a sample meets both tests, lowValue is written.
void ThresholdRow(const float* src, float* dst, int32_t n, float lowLimit, float lowValue,
                  float highLimit, float highValue);
void SqrtRow(const float* src, float* dst, int32_t n);
void AbsRow(const float* src, float* dst, int32_t n);

// dst = src2 op src1.
void AddRow(const float* src1, const float* src2, float* dst, int32_t n);
void SubtractRow(const float* src1, const float* src2, float* dst, int32_t n);
void MultiplyRow(const float* src1, const float* src2, float* dst, int32_t n);
// src1 holds the divisors; its zeros give infinity or NaN.
void DivideRow(const float* src1, const float* src2, float* dst, int32_t n);

}  // namespace kit::avx2
