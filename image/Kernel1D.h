// Kernel1D: a 1-D convolution kernel of 2r + 1 float taps, tap r at the centre. A kernel either
// builds its own taps (and frees them) or runs over taps that belong to the caller.
#pragma once

#include <cstdint>

struct Kernel1D {
    // gaussian 0: taps 0.25 at both ends and 0.5 at the centre, zeros between (radius 0: a single
    // 0.25). Otherwise the Gaussian of the integer sigma, normalised to sum 1. A negative radius
    // and, for the Gaussian, a sigma below 1 throw kit::kBadArgument; a radius or sigma whose
    // square leaves 32 bits throws kit::kSizeError.
    Kernel1D(int32_t gaussian, int32_t radius, int32_t sigma);
    // Over the caller's 2 * radius + 1 taps; a negative radius throws kit::kBadArgument, missing
    // taps kit::kNullPointer.
    Kernel1D(float* taps, int32_t radius);
    ~Kernel1D();

    Kernel1D(const Kernel1D&) = delete;
    Kernel1D& operator=(const Kernel1D&) = delete;

    int32_t radius;
    int32_t size;   // 2 * radius + 1
    int32_t sigma;  // 0 for a kernel over the caller's taps
    float* taps;
    uint8_t ownsTaps;
};
