// Gaussian filter of float planes (one channel), separable, through a specification and a work
// buffer that the caller sizes, allocates and initialises once and then uses for any number of
// planes of the same size:
//   GaussianSizes -> allocate both blocks -> GaussianInit -> GaussianFilter per plane.
// Steps are in bytes. The filter may run in place (dst equal to src, with the same step).
#pragma once

#include <cstdint>

#include "kit/size.h"
#include "kit/status.h"

namespace kit {

enum class GaussianBorder : int32_t {
    Replicate = 1,  // a pixel beyond an edge takes the value of the nearest edge pixel
    InMemory = 2,   // the (kernelSize - 1) / 2 pixels beyond each edge are read from memory
};

// Opaque; lives in a block of the size GaussianSizes reports.
struct GaussianSpec;

// Bytes of the specification and of the work buffer for planes of `roiSize` and an odd kernel of
// `kernelSize` taps. kSizeError for a region below 1 x 1 or blocks too large for 32 bits,
// kBadArgument for a kernel size below 3 or even.
IppStatus GaussianSizes(Size roiSize, int32_t kernelSize, int32_t* specBytes, int32_t* bufferBytes);

// Taps exp(-k^2 / (2 sigma^2)) for k = -r..r, r = (kernelSize - 1) / 2, normalised to sum 1.
// kBadArgument also for a sigma that is not above 0 (NaN included).
IppStatus GaussianInit(Size roiSize, int32_t kernelSize, float sigma, GaussianBorder border,
                       GaussianSpec* spec, uint8_t* buffer);

// Filters one plane of the initialised size (kSizeError for another size).
IppStatus GaussianFilter(const float* src, int32_t srcStep, float* dst, int32_t dstStep,
                         Size roiSize, const GaussianSpec* spec, uint8_t* buffer);

// Test hook: the `call`-th Gaussian call from now (sizes, init or filter; 1 is the next one)
// returns `status` without doing anything. 0 switches it off.
void InjectGaussianStatus(int64_t call, IppStatus status);

}  // namespace kit
