// Aliasing between images: an operation that writes its target while it still reads an operand
// that shares memory with it computes through a temporary instead.
#pragma once

#include "image/KeImage.h"

// True when a plane of `a` and a plane of `b` share memory (views of one image included).
bool SharesMemory(const KeImage& a, const KeImage& b);

// The same, except where plane i of both is the same pixels (the image itself, or one channel
// of it as plane 0): for operations whose every step works sample by sample in place, which a
// view shifted by a row or a column would still spoil.
bool SharesMemoryElsewhere(const KeImage& a, const KeImage& b);

// Computes fill(result) into a new image and copies the result into `target`.
template <class Fill>
void ThroughTemporary(KeImage& target, Fill fill) {
    KeImage result;
    fill(result);
    target.CopyFrom(result);
}
