// A generic parallel driver over row tiles: the strips and 10-row slices of the host exchange.
#pragma once

#include "image/KeImage.h"

// Called once for each pair of matching tiles, with the caller's context. The tiles are strip
// views that live for the call only; calls for different strips run concurrently on disjoint
// rows, so a function that writes through the context synchronises itself.
using TileFunction = void (*)(KeImage* source, KeImage* destination, void* context);

// Cuts source and destination (of the source's size) into the exchange's row tiles and calls
// function for every pair, strips in parallel, the slices of a strip in order. An exception
// from a tile function or a view does not leave the parallel region: every strip runs to its
// end or its first failure, then the failure of the lowest failing strip is thrown (an
// allocation failure as NO_MEMORY_ERROR). Throws std::invalid_argument, calling nothing, when
// the destination's size differs from the source's.
void DoMP(KeImage* source, KeImage* destination, TileFunction function, void* context);
