// A plain scalar model of the engine, for comparison with the optimised code: every formula
// computed pixel by pixel in double precision, windows searched by brute force, no views, no
// vector code and no shared helpers with the engine. It covers images whose shorter side is at
// most 500 pixels (where the blur is never reduced).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/enhance_params.h"
#include "engine/host_image_desc.h"

namespace reference {

struct Plane {
    Plane(int32_t width, int32_t height) : width(width), height(height), v(width * height) {}
    double& at(int32_t x, int32_t y) { return v[y * width + x]; }
    double at(int32_t x, int32_t y) const { return v[y * width + x]; }
    // The sample at (x, y) with coordinates outside the plane moved to the nearest edge.
    double edge(int32_t x, int32_t y) const;

    int32_t width, height;
    std::vector<double> v;
};

using Image = std::vector<Plane>;

// Local minimum or maximum over the square of side 2r + 1, replicated border.
Plane WindowMin(const Plane& p, int32_t r);
Plane WindowMax(const Plane& p, int32_t r);

// Gaussian with taps exp(-k^2 / (2 sigma^2)), k up to ceil(factor * sigma), replicated border.
Plane Gauss(const Plane& p, float sigma, int32_t factor);

// The core's per-pixel formulas from its smoothed extremes lo = L' and hi = H': the auto levels
// A = X (1 - (H' - L')) + (X - L'); with halo ov(A, ov(P(H'), P(L'))), where
// P(Z) = Z - blur(Z) + 0.5 (loBlur and hiBlur are the blurs of L' and H') and the overlay
// ov(b, t) = 2bt below b = 0.5, else 1 - 2(1 - b)(1 - t).
Plane AutoLevels(const Plane& x, const Plane& lo, const Plane& hi);
Plane HaloOverlay(const Plane& levels, const Plane& lo, const Plane& hi, const Plane& loBlur,
                  const Plane& hiBlur);

// The local-contrast form of a plane, with or without the halo overlays.
Plane LocalContrast(const Plane& x, int32_t radius, bool halo);

// W * enhanced + (1 - W) * source per plane, W from the source's luminance and s, m, h.
Image TonalMask(const Image& source, const Image& enhanced, double s, double m, double h);

// The processing mode of the settings applied to float planes.
Image Enhance(const Image& image, const EnhanceParams& params);

// Host samples to planes and back, with the host's scaling, truncation and saturation.
Image Import(const HostImageDesc& desc);
void Export(const Image& image, const HostImageDesc& desc);

}  // namespace reference
