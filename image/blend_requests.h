// Deferred blends: a builder on the first image returns the record, an evaluation on the target
// computes it. The records borrow their images and must not outlive them.
#pragma once

#include <cstdint>

class KeImage;

struct LinearLightRequest {
    const KeImage* blend;
    const KeImage* base;
    float opacity;
};

struct OverlayRequest {
    const KeImage* base;
    const KeImage* blend;
};

// A pair of images with an integer setting; nothing evaluates it yet.
struct BlendRequest {
    const KeImage* first;
    const KeImage* second;
    int32_t parameter;
};
