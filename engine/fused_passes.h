// The per-pixel half of the local-contrast core fused with what the processing modes do with
// each result sample, in one pass over bands of rows: no plane holds the enhanced samples, and
// every sample is computed in the order the whole-plane steps give it.
//
// Planes share the row step `stride` (in floats); rows are processed in groups of four from
// column 0 while the group starts below `cols`, as the pixel kernels do.
#pragma once

#include <cstdint>

#include "engine/local_extremes.h"

// dst = the local-contrast form of x (auto levels, with halo overlaid with the high passes).
void LocalContrastPass(const float* x, const LocalExtremes& extremes, bool halo, float* dst,
                       int32_t rows, int32_t cols, int32_t stride);

// Per-channel mode: c = c (1 - k) + LC(c) k, in place.
void ChannelBlendPass(float* c, const LocalExtremes& extremes, bool halo, float k, int32_t rows,
                      int32_t cols, int32_t stride);

// The tonal weights s, m and h of the luminance mode's weighting.
struct TonalSettings {
    float shadows, midtones, highlights;
};

// Luminance mode: E = LC(y), tonally weighted when `tonal` is given; then d = (E - y) amount is
// added to r, then g, then b.
void LuminanceChangePass(float* r, float* g, float* b, const float* y,
                         const LocalExtremes& extremes, bool halo, const TonalSettings* tonal,
                         float amount, int32_t rows, int32_t cols, int32_t stride);

// A plane as its own luminance: c = c + (E - c) amount, E = LC(c) weighted as above, in place.
void PlaneChangePass(float* c, const LocalExtremes& extremes, bool halo, const TonalSettings* tonal,
                     float amount, int32_t rows, int32_t cols, int32_t stride);
