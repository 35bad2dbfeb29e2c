// The padded local-contrast core computed a second way, for comparison with the engine's: the
// extremes by brute force over the source's own frame, on the target's area and 4 pixels around
// it, smoothed there by the recursive Gaussian; the auto-levels formula, the high passes and the
// overlays per pixel in double precision.
#pragma once

#include <cstdint>

#include "image/KeImage.h"
#include "tests/engine/reference_model.h"

namespace plain_padded_core {

// ov(b, t) with base b and blend t: both forms agree at b = 0.5.
double Overlay(double base, double blend);

// Plane 0 of `source`, the target's area with a frame of radius + 4 pixels, to the padded core's
// result over that area.
reference::Plane PaddedCore(const KeImage& source, int32_t radius, bool halo);

}  // namespace plain_padded_core
