#include "kit/lab.h"

#include <cstring>
#include <limits>

#include "kit/avx2/lab_avx2.h"
#include "kit/detail/check.h"
#include "kit/detail/path.h"
#include "kit/detail/rows.h"

namespace kit {
namespace baseline {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The cube root of x > 0.008856: a guess from the exponent bits (within a few percent), then two
// Halley steps in double, which leave the correctly rounded float. Every step is a plain add,
// multiply, divide or conversion, so the AVX2 path repeats it lane by lane with the same bits.
float CubeRoot(float x) {
    if (x == kInfinity) return x;
    int32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    const int32_t guessBits =
        static_cast<int32_t>(static_cast<float>(bits) * (1.0f / 3.0f)) + 709921077;
    float guess;
    std::memcpy(&guess, &guessBits, sizeof guess);
    const double xd = x;
    double y = guess;
    for (int step = 0; step < 2; ++step) {
        const double t = y * y * y;
        y = y * (t + 2.0 * xd) / (2.0 * t + xd);
    }
    return static_cast<float>(y);
}

// f(t) of the CIE 1976 formula: the cube root above the threshold, the linear segment below.
float LabF(float t) {
    return t > 0.008856f ? CubeRoot(t) : 7.787f * t + 16.0f / 116.0f;
}

float Cube(float v) {
    return v * v * v;
}

}  // namespace

void RgbToLabRow(const float* src, float* dst, int32_t n) {
    for (int32_t i = 0; i < 3 * n; i += 3) {
        const float r = src[i], g = src[i + 1], b = src[i + 2];
        const float x = (0.412453f * r + 0.357580f * g + 0.180423f * b) / 0.950456f;
        const float y = 0.212671f * r + 0.715160f * g + 0.072169f * b;
        const float z = (0.019334f * r + 0.119193f * g + 0.950227f * b) / 1.088754f;
        const float fx = LabF(x), fy = LabF(y), fz = LabF(z);
        dst[i] = y > 0.008856f ? 116.0f * fy - 16.0f : 903.3f * y;
        dst[i + 1] = 500.0f * (fx - fy);
        dst[i + 2] = 200.0f * (fy - fz);
    }
}

void LabToRgbRow(const float* src, float* dst, int32_t n) {
    for (int32_t i = 0; i < 3 * n; i += 3) {
        const float fy = (src[i] + 16.0f) / 116.0f;
        const float fx = fy + src[i + 1] / 500.0f;
        const float fz = fy - src[i + 2] / 200.0f;
        const float x = 0.950456f * Cube(fx), y = Cube(fy), z = 1.088754f * Cube(fz);
        dst[i] = 3.240479f * x - 1.537150f * y - 0.498535f * z;
        dst[i + 1] = -0.969256f * x + 1.875991f * y + 0.041556f * z;
        dst[i + 2] = 0.055648f * x - 0.204043f * y + 1.057311f * z;
    }
}

}  // namespace baseline

namespace {

using LabRow = void (*)(const float* src, float* dst, int32_t n);

IppStatus Convert(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size size,
                  LabRow row) {
    const IppStatus status =
        detail::CheckPlanes(size, {detail::Plane(src, srcStep, 3), detail::Plane(dst, dstStep, 3)});
    if (status != kOk) return status;
    detail::ForEachRow(size.height, 3 * detail::Samples(size.width, size.height), [&](int32_t y) {
        row(detail::RowAt(src, srcStep, y), detail::RowAt(dst, dstStep, y), size.width);
    });
    return kOk;
}

}  // namespace

IppStatus RgbToLab(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size size) {
    return Convert(src, srcStep, dst, dstStep, size,
                   detail::Pick(baseline::RgbToLabRow, avx2::RgbToLabRow));
}

IppStatus LabToRgb(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size size) {
    return Convert(src, srcStep, dst, dstStep, size,
                   detail::Pick(baseline::LabToRgbRow, avx2::LabToRgbRow));
}

}  // namespace kit
