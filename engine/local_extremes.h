// The neighbourhood half of the local-contrast core: the local minimum and maximum of a plane
// over a square window, smoothed, and for the halo variant their blurs, from which the per-pixel
// half (auto levels and overlays) computes each result sample.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/reduced_blur.h"
#include "image/KeImage.h"

struct LocalExtremes {
    // Plane 0 of `source` with the window of side 2 radius + 1. Throws what the morphology and
    // the blur throw.
    LocalExtremes(const KeImage& source, int32_t radius, bool halo);

    // H' and L', the smoothed local maximum and minimum: full-size planes, or where the
    // smoothing blur takes its reduced path, the reduced blurs that the per-pixel pass expands
    // band by band (the planes are then empty).
    KeImage maximum, minimum;
    std::unique_ptr<ReducedBlur> smoothMaximum, smoothMinimum;
    // With halo, G(H') and G(L') for the high passes, in the same two forms.
    KeImage blurredMaximum, blurredMinimum;
    std::unique_ptr<ReducedBlur> reducedMaximum, reducedMinimum;

  private:
    void BlurForHalo(int32_t radius);
    KeSize Size() const;
};
