// Erosion and dilation of float planes (one channel) under a byte mask, and the minimum and
// maximum filters over a full rectangle. Steps are in bytes; source and destination must not
// overlap.
//
// Output (x, y) is the minimum (erosion) or maximum (dilation) of src(x + i - ax, y + j - ay)
// over the mask offsets (i, j) whose byte is non-zero; the mask is row by row, byte j * width + i.
// A mask without a non-zero byte gives +infinity (erosion) and -infinity (dilation). A full mask
// (every byte non-zero) costs the same per pixel whatever its size; other masks cost their
// non-zero bytes.
//
// The replicated-border form takes a specification and a work buffer that the caller sizes,
// allocates and initialises once for a row width and a mask, then uses for any number of planes:
//   MorphologySizes -> allocate both blocks -> MorphologyInit -> Erode / Dilate per plane.
#pragma once

#include <cstdint>

#include "kit/point.h"
#include "kit/size.h"
#include "kit/status.h"

namespace kit {

// Opaque; lives in a block of the size MorphologySizes reports.
struct MorphologySpec;

// Bytes of the specification and of the work buffer for rows of `roiWidth` samples and a mask of
// `maskSize`. kSizeError for a width below 1 or blocks too large for 32 bits; kMaskSizeError for
// a mask side below 1 or a mask of 2^31 bytes or more.
IppStatus MorphologySizes(int32_t roiWidth, Size maskSize, int32_t* specBytes,
                          int32_t* bufferBytes);

// Copies the mask into the specification; the anchor is ((width - 1) / 2, (height - 1) / 2).
IppStatus MorphologyInit(int32_t roiWidth, const uint8_t* mask, Size maskSize, MorphologySpec* spec,
                         uint8_t* buffer);

// Replicated border: a sample beyond an edge takes the value of the nearest edge sample.
// kSizeError for a region whose width is not the specification's.
IppStatus Erode(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size roiSize,
                const MorphologySpec* spec, uint8_t* buffer);
IppStatus Dilate(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size roiSize,
                 const MorphologySpec* spec, uint8_t* buffer);

// In-memory border: the samples the mask reaches beyond the region are read from the memory
// around it (ax columns left, width - 1 - ax right, ay rows above, height - 1 - ay below).
// kAnchorError for an anchor outside the mask; kNoMemory when a full mask's scratch rows (taken
// from the kit's allocator) cannot be had.
IppStatus ErodeInMemory(const float* src, int32_t srcStep, float* dst, int32_t dstStep,
                        Size roiSize, const uint8_t* mask, Size maskSize, Point anchor);
IppStatus DilateInMemory(const float* src, int32_t srcStep, float* dst, int32_t dstStep,
                         Size roiSize, const uint8_t* mask, Size maskSize, Point anchor);

// Work buffer of the minimum and maximum filters, with the statuses of MorphologySizes.
IppStatus RankFilterBufferSize(int32_t roiWidth, Size maskSize, int32_t* bufferBytes);

// Minimum and maximum over the full maskSize rectangle at the anchor, replicated border.
IppStatus MinFilter(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size roiSize,
                    Size maskSize, Point anchor, uint8_t* buffer);
IppStatus MaxFilter(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size roiSize,
                    Size maskSize, Point anchor, uint8_t* buffer);

}  // namespace kit
