#include "tests/engine/plain_padded_core.h"

#include <algorithm>
#include <limits>

namespace plain_padded_core {

namespace {

// The local extremes of every pixel of the source's area without a frame of r, each over the
// window of side 2r + 1 around it; the windows stay inside the source.
void Extremes(const KeImage& source, int32_t r, KeImage& maximum, KeImage& minimum) {
    const int32_t w = source.Width() - 2 * r, h = source.Height() - 2 * r;
    maximum.Allocate(w, h, 1);
    minimum.Allocate(w, h, 1);
    for (int32_t v = 0; v < h; ++v)
        for (int32_t u = 0; u < w; ++u) {
            float hi = -std::numeric_limits<float>::infinity(), lo = -hi;
            for (int32_t dy = -r; dy <= r; ++dy)
                for (int32_t dx = -r; dx <= r; ++dx) {
                    const float s = source.Pixel(0, u + r + dx, v + r + dy);
                    hi = std::max(hi, s);
                    lo = std::min(lo, s);
                }
            maximum.Pixel(0, u, v) = hi;
            minimum.Pixel(0, u, v) = lo;
        }
}

// Q(Z) = (Z - G(Z) + 1) / 2, G the Gaussian of sigma r over the extreme's area without a
// 2-pixel frame, at every pixel of the target's area.
reference::Plane HalfHighPass(const KeImage& extreme, int32_t r) {
    const int32_t w = extreme.Width() - 4, h = extreme.Height() - 4;
    reference::Plane area(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            area.at(x, y) = extreme.Pixel(0, x + 2, y + 2);
    const reference::Plane blur = reference::Gauss(area, static_cast<float>(r), 4);
    reference::Plane pass(w - 4, h - 4);
    for (int32_t y = 0; y < pass.height; ++y)
        for (int32_t x = 0; x < pass.width; ++x)
            pass.at(x, y) = (area.at(x + 2, y + 2) - blur.at(x + 2, y + 2) + 1) / 2;
    return pass;
}

}  // namespace

double Overlay(double base, double blend) {
    if (base < 0.5) return 2 * base * blend;
    if (base > 0.5) return 1 - 2 * (1 - base) * (1 - blend);
    return blend;
}

reference::Plane PaddedCore(const KeImage& source, int32_t radius, bool halo) {
    KeImage maximum, minimum;
    Extremes(source, radius, maximum, minimum);
    const double sigma = 0.7f * static_cast<float>(radius);
    maximum.RecursiveGauss(maximum, sigma);
    minimum.RecursiveGauss(minimum, sigma);

    const int32_t frame = radius + 4;
    reference::Plane result(source.Width() - 2 * frame, source.Height() - 2 * frame);
    for (int32_t y = 0; y < result.height; ++y)
        for (int32_t x = 0; x < result.width; ++x) {
            const double X = source.Pixel(0, x + frame, y + frame);
            const double H = maximum.Pixel(0, x + 4, y + 4), L = minimum.Pixel(0, x + 4, y + 4);
            result.at(x, y) = (X - L) + X * (1 - (H - L));
        }
    if (!halo) return result;
    const reference::Plane highPass = HalfHighPass(maximum, radius);
    const reference::Plane lowPass = HalfHighPass(minimum, radius);
    for (int32_t y = 0; y < result.height; ++y)
        for (int32_t x = 0; x < result.width; ++x)
            result.at(x, y) =
                Overlay(Overlay(result.at(x, y), highPass.at(x, y)), lowPass.at(x, y));
    return result;
}

}  // namespace plain_padded_core
