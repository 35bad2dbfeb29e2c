// Aliasing between images: an operation that writes its target while it still reads an operand
// that shares memory with it computes through a temporary instead.
#pragma once

#include "image/KeImage.h"

// True when a plane of `a` and a plane of `b` share memory (views of one image included).
bool SharesMemory(const KeImage& a, const KeImage& b);

// Computes fill(result) into a new image and copies the result into `target`.
template <class Fill>
void ThroughTemporary(KeImage& target, Fill fill) {
    KeImage result;
    fill(result);
    target.CopyFrom(result);
}
