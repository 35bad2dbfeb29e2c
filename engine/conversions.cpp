/*
 * Forwards each call unchanged to one kit routine, chosen at compile time by the sample types of
 * the pointers. Nothing is checked here, so matching sizes and steps are the caller's duty.
 */
#include "engine/conversions.h"

void ConvertPlane(const uint8_t* src, int32_t srcStep, float* dst, int32_t dstStep, KeSize size) {
    kit::Convert(src, srcStep, dst, dstStep, size);
}

void ConvertPlane(const uint16_t* src, int32_t srcStep, float* dst, int32_t dstStep, KeSize size) {
    kit::Convert(src, srcStep, dst, dstStep, size);
}

void ConvertPlane(const float* src, int32_t srcStep, float* dst, int32_t dstStep, KeSize size) {
    kit::Copy(src, srcStep, dst, dstStep, size);
}

void ConvertPlane(const float* src, int32_t srcStep, uint8_t* dst, int32_t dstStep, KeSize size,
                  kit::RoundMode round) {
    kit::Convert(src, srcStep, dst, dstStep, size, round);
}

void ConvertPlane(const float* src, int32_t srcStep, uint16_t* dst, int32_t dstStep, KeSize size,
                  kit::RoundMode round) {
    kit::Convert(src, srcStep, dst, dstStep, size, round);
}

// Taking the rounding mode lets code templated on the sample type pass the same arguments at every
// depth. Nothing saturates here: 300.0 stays 300.0, where the 8-bit form gives 255.
void ConvertPlane(const float* src, int32_t srcStep, float* dst, int32_t dstStep, KeSize size,
                  kit::RoundMode) {
    kit::Copy(src, srcStep, dst, dstStep, size);
}

// rowBytes spans three samples per pixel, step only one: 100 pixels of 8 bits need at least 300
// and 100.
void SplitChannels(const uint8_t* src, int32_t rowBytes, uint8_t* const dst[3], int32_t step,
                   KeSize size) {
    kit::SplitChannels3(src, rowBytes, dst, step, size);
}

void SplitChannels(const uint16_t* src, int32_t rowBytes, uint16_t* const dst[3], int32_t step,
                   KeSize size) {
    kit::SplitChannels3(src, rowBytes, dst, step, size);
}

void SplitChannels(const float* src, int32_t rowBytes, float* const dst[3], int32_t step,
                   KeSize size) {
    kit::SplitChannels3(src, rowBytes, dst, step, size);
}

// The plane step comes before the row bytes here, the reverse of SplitChannels; both are int32_t,
// so swapped arguments still compile.
void MergeChannels(const uint8_t* const src[3], int32_t step, uint8_t* dst, int32_t rowBytes,
                   KeSize size) {
    kit::MergeChannels3(src, step, dst, rowBytes, size);
}

void MergeChannels(const uint16_t* const src[3], int32_t step, uint16_t* dst, int32_t rowBytes,
                   KeSize size) {
    kit::MergeChannels3(src, step, dst, rowBytes, size);
}

void MergeChannels(const float* const src[3], int32_t step, float* dst, int32_t rowBytes,
                   KeSize size) {
    kit::MergeChannels3(src, step, dst, rowBytes, size);
}
