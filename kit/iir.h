// Recursive (IIR) filtering of float vectors with 64-bit coefficients, in transposed direct form:
//   y(n) = b0 x(n) + d0
//   d(k) = (b(k+1) x(n) + d(k+1)) - a(k+1) y(n) for k = 0 .. order - 2
//   d(order - 1) = b(order) x(n) - a(order) y(n)
// with every coefficient divided by a0 first, evaluated in that order. The delay line d and y
// are kept in double; only the stored samples are rounded to float. A state is set up once and
// serves any number of vectors; its delay line carries over from one call to the next unless it
// is set again:
//   IirStateSize -> allocate the block -> IirInit -> IirSetDelayLine / IirFilter ...
#pragma once

#include <cstdint>

#include "kit/status.h"

namespace kit {

// Opaque; lives in a block of the size IirStateSize reports.
struct IirState;

// Highest order, and most vectors one batch call filters side by side.
constexpr int32_t kMaxIirOrder = 3;
constexpr int32_t kIirBatch = 4;

// kBadArgument for an order outside 1 .. kMaxIirOrder.
IppStatus IirStateSize(int32_t order, int32_t* bytes);

// taps: b0 .. b(order), then a0 .. a(order). kDivisionByZero for a0 = 0. A null delay line starts
// at zeros.
IppStatus IirInit(const double* taps, int32_t order, const double* delayLine, IirState* state);

// Replaces the delay line with d0 .. d(order - 1); null sets zeros.
IppStatus IirSetDelayLine(IirState* state, const double* delayLine);

// Filters length samples in place. kSizeError for a length below 1.
IppStatus IirFilter(float* data, int32_t length, IirState* state);

// Filters count vectors (1 .. kIirBatch) of one length in place, vector i with state i: the
// results of IirFilter on each, with the recursions of the vectors overlapping in time.
// kBadArgument for a count outside the range or states of different orders.
IppStatus IirFilterBatch(float* const* data, int32_t count, int32_t length,
                         IirState* const* states);

}  // namespace kit
