// Linear resize of float planes (one channel) through a specification and a work buffer that the
// caller sizes, allocates and initialises once for a pair of sizes, then uses for any number of
// planes:
//   ResizeLinearSpecSize -> allocate -> ResizeLinearInit -> ResizeBufferSize -> allocate ->
//   ResizeLinear per plane.
// Destination (x, y) samples the source at u = (x + 0.5) srcW / dstW - 0.5 and
// v = (y + 0.5) srcH / dstH - 0.5, mixing the four pixels around (u, v) by their distances;
// coordinates outside the source take the nearest edge pixel. Steps are in bytes; source and
// destination must not overlap.
//
// Statuses: kSizeError for a source narrower or lower than 2 pixels, a negative destination side
// or blocks too large for 32 bits; kNoOperation (nothing done) for a destination side of 0.
#pragma once

#include <cstdint>

#include "kit/size.h"
#include "kit/status.h"

namespace kit {

// Opaque; lives in a block of the size ResizeLinearSpecSize reports.
struct ResizeSpec;

IppStatus ResizeLinearSpecSize(Size srcSize, Size dstSize, int32_t* specBytes);
IppStatus ResizeLinearInit(Size srcSize, Size dstSize, ResizeSpec* spec);
// Work buffer for destinations of `dstSize` (the specification's) and one channel.
IppStatus ResizeBufferSize(const ResizeSpec* spec, Size dstSize, int32_t* bufferBytes);
IppStatus ResizeLinear(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size dstSize,
                       const ResizeSpec* spec, uint8_t* buffer);

// Rows of a source plane held in a band: row `firstRow` of the plane is at `rows`, the others
// `step` bytes apart.
struct RowBand {
    const float* rows;
    int32_t step;
    int32_t firstRow;
};

// Destination rows firstRow to firstRow + rowCount - 1 of the specification's destination only,
// on the calling thread, for callers that produce a large destination a band at a time: the same
// samples as ResizeLinear. dst holds row firstRow; the source band must hold every row that
// ResizeSourceRows names for them; `mixed` is a work row of ResizeRowFloats floats.
IppStatus ResizeLinearRows(RowBand src, float* dst, int32_t dstStep, const ResizeSpec* spec,
                           int32_t firstRow, int32_t rowCount, float* mixed);

// The source rows [*begin, *end) that destination rows firstRow to firstRow + rowCount - 1 read.
IppStatus ResizeSourceRows(const ResizeSpec* spec, int32_t firstRow, int32_t rowCount,
                           int32_t* begin, int32_t* end);
int64_t ResizeRowFloats(const ResizeSpec* spec);

}  // namespace kit
