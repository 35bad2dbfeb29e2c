/*
 * Builds the taps of a 1-D kernel or wraps the caller's. The building constructor validates its
 * arguments, then fills a zeroed array with a tent or a Gaussian; ownsTaps tells the destructor
 * whether to free it.
 */
#include "image/Kernel1D.h"

#include <cmath>

#include "kit/status.h"

namespace {

// Squares of the radius and sigma are 32-bit products.
constexpr int32_t kLargestRoot = 46340;

int32_t CheckedRadius(int32_t radius) {
    if (radius < 0) throw kit::kBadArgument;
    if (radius > kLargestRoot) throw kit::kSizeError;
    return radius;
}

// Zero sigma would divide 0 by 0 in every tap.
void CheckSigma(int32_t gaussian, int32_t sigma) {
    if (gaussian == 0) return;
    if (sigma <= 0) throw kit::kBadArgument;
    if (sigma > kLargestRoot) throw kit::kSizeError;
}

void FillTent(float* taps, int32_t size) {
    // At size 1 all three writes hit tap 0 and the last leaves 0.25.
    taps[0] = 0.25f;
    taps[(size - 1) / 2] = 0.5f;
    taps[size - 1] = 0.25f;
}

void FillGaussian(float* taps, int32_t radius, int32_t sigma) {
    const int32_t size = 2 * radius + 1;
    const float s2 = static_cast<float>(sigma * sigma);
    const float twoSigma2 = s2 + s2;
    for (int32_t i = 0; i < size; ++i) {
        const int32_t d = i - radius;
        taps[i] = std::exp(-static_cast<float>(d * d) / twoSigma2);
    }
    // Radius 1 and sigma 1 give 0.607, 1, 0.607, sum 2.213, hence about 0.274, 0.452, 0.274.
    float sum = 0.0f;
    for (int32_t i = 0; i < size; ++i)
        sum += taps[i];
    for (int32_t i = 0; i < size; ++i)
        taps[i] /= sum;
}

}  // namespace

// radius is declared before size, so its check runs before 2 * radius + 1 could overflow.
Kernel1D::Kernel1D(int32_t gaussian, int32_t radius, int32_t sigma)
    : radius(CheckedRadius(radius)),
      size(2 * radius + 1),
      sigma(sigma),
      taps(nullptr),
      ownsTaps(1) {
    // Checked before allocating: a throwing constructor never reaches the destructor, so taps
    // would leak.
    CheckSigma(gaussian, sigma);
    taps = new float[size]();
    if (gaussian == 0) {
        FillTent(taps, size);
    } else {
        FillGaussian(taps, radius, sigma);
    }
}

Kernel1D::Kernel1D(float* taps, int32_t radius)
    : radius(CheckedRadius(radius)), size(2 * radius + 1), sigma(0), taps(taps), ownsTaps(0) {
    if (taps == nullptr) throw kit::kNullPointer;
}

Kernel1D::~Kernel1D() {
    if (ownsTaps == 1) delete[] taps;
}
