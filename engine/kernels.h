// Pixel kernels: one fixed per-pixel formula over whole float planes in one pass, four floats at
// a time, rows spread over the OpenMP team in static blocks.
//
// Layout the caller guarantees: every plane of a call has the row step `stride` (in floats);
// each row is processed in groups of four from column 0 while the group starts below `cols`, so
// the row step must cover 4 * ceil(cols / 4) floats; written planes start every row on a 16-byte
// boundary. KeImage planes meet both (64-byte rows). A destination may be one of the sources.
// clamp01(x) = max(min(x, 1), 0), and a NaN x gives the constant of a min or max, so
// clamp01(NaN) = 1.
#pragma once

#include <cstdint>

// W = clamp01(Ws*S + (Wm*M + Wh*H)) with the dark, middle and bright memberships of base;
// dst = other*W + base*(1 - W).
void ApplyTonalMaskKe(float* dst, const float* base, const float* other, int32_t rows, int32_t cols,
                      int32_t stride, float S, float M, float H);

// dst = clamp01(A + (p - (1 - q)) * amount), p = clamp01(A - B), q = clamp01((1 - B) + A).
void ApplyUnsharpMaskKe(float* dst, const float* A, const float* B, int32_t rows, int32_t cols,
                        int32_t stride, float amount);

// dst = clamp01((A + B) - 1).
void BlendModeLinearBurnKe(float* dst, const float* A, const float* B, int32_t rows, int32_t cols,
                           int32_t stride);

// dst = clamp01(A + B).
void BlendModeLinearDodgeKe(float* dst, const float* A, const float* B, int32_t rows, int32_t cols,
                            int32_t stride);

// dst = 2*blend*base where base < 0.5, else 1 - 2*(1 - base)*(1 - blend); no clamp.
void BlendModeOverlayKe(float* dst, const float* blend, const float* base, int32_t rows,
                        int32_t cols, int32_t stride);

// Y = (R*0.25 + G*0.5) + B*0.25.
void ExtractYChannelKe(float* Y, const float* R, const float* G, const float* B, int32_t rows,
                       int32_t cols, int32_t stride);

// Adds d = (Y1 - Y0) * amount to R, then G, then B, in place; no clamp.
void SetYChannelOutputKe(float* R, float* G, float* B, const float* Y0, const float* Y1,
                         int32_t rows, int32_t cols, int32_t stride, float amount);

// The ApplyUnsharpMaskKe value where A - B exceeds the threshold in magnitude (strictly), A
// elsewhere.
void ApplyUnsharpMaskCanvionKe(float* dst, const float* A, const float* B, int32_t rows,
                               int32_t cols, int32_t stride, float amount, float threshold);

// dst = (1 - (H - L))*X + (X - L) over every float of the row step, padding included.
void LocalAutoLevelsKe(const float* X, const float* L, const float* H, float* dst, int32_t rows,
                       int32_t stride);
