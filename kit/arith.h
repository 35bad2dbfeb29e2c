// Sample-wise arithmetic on float planes. Steps are in bytes; every operation covers `size`
// and may run in place (dst equal to a source).
#pragma once

#include <cstdint>

#include "kit/size.h"
#include "kit/status.h"

namespace kit {

// dst = src op value. DivideConstant multiplies by 1/value and refuses 0 (kDivisionByZero,
// nothing written).
IppStatus AddConstant(const float* src, int32_t srcStep, float value, float* dst, int32_t dstStep,
                      Size size);
IppStatus SubtractConstant(const float* src, int32_t srcStep, float value, float* dst,
                           int32_t dstStep, Size size);
IppStatus MultiplyConstant(const float* src, int32_t srcStep, float value, float* dst,
                           int32_t dstStep, Size size);
IppStatus DivideConstant(const float* src, int32_t srcStep, float value, float* dst,
                         int32_t dstStep, Size size);
// Reverse division: dst = value / src, sample by sample, row by row over the region only.
IppStatus DivideReverseConstant(const float* src, int32_t srcStep, float value, float* dst,
                                int32_t dstStep, Size size);

// Two-plane forms: dst = src2 op src1 (note the order: the second source is the left operand).
IppStatus AddPlanes(const float* src1, int32_t src1Step, const float* src2, int32_t src2Step,
                    float* dst, int32_t dstStep, Size size);
IppStatus SubtractPlanes(const float* src1, int32_t src1Step, const float* src2, int32_t src2Step,
                         float* dst, int32_t dstStep, Size size);
IppStatus MultiplyPlanes(const float* src1, int32_t src1Step, const float* src2, int32_t src2Step,
                         float* dst, int32_t dstStep, Size size);
IppStatus DividePlanes(const float* src1, int32_t src1Step, const float* src2, int32_t src2Step,
                       float* dst, int32_t dstStep, Size size);

// Two-sided threshold: below lowLimit -> lowValue, above highLimit -> highValue, else unchanged.
IppStatus Threshold(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size size,
                    float lowLimit, float lowValue, float highLimit, float highValue);
// dst = src, but limit where src is above it (MinConstant) or below it (MaxConstant).
IppStatus MinConstant(const float* src, int32_t srcStep, float limit, float* dst, int32_t dstStep,
                      Size size);
IppStatus MaxConstant(const float* src, int32_t srcStep, float limit, float* dst, int32_t dstStep,
                      Size size);

IppStatus Ln(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size size);
IppStatus Exp(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size size);
IppStatus Sqrt(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size size);
IppStatus Abs(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size size);

}  // namespace kit
