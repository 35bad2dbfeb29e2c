#include "engine/fused_passes.h"

#include <cstddef>

#include "engine/pixel_groups.h"
#include "kit/parallel.h"

namespace {

// Calls sample(i, lc) for every group of four floats at float offset i (the same in every
// plane), with lc the local-contrast form of x there, in bands of rows.
template <class Sample>
void ForEachContrastGroup(const float* x, const LocalExtremes& e, bool halo, int32_t rows,
                          int32_t cols, int32_t stride, const Sample& sample) {
    const float* low = e.minimum.Plane0();
    const float* high = e.maximum.Plane0();
    const float* blurredLow = halo ? e.blurredMinimum.Plane0() : nullptr;
    const float* blurredHigh = halo ? e.blurredMaximum.Plane0() : nullptr;
    const pixel::Constants k;
    kit::ParallelRows(rows, cols, [&](int32_t y) {
        const ptrdiff_t row = static_cast<ptrdiff_t>(y) * stride;
        for (ptrdiff_t i = row; i < row + cols; i += 4) {
            const __m128 xs = _mm_loadu_ps(x + i);
            const __m128 l = _mm_loadu_ps(low + i);
            const __m128 h = _mm_loadu_ps(high + i);
            if (halo) {
                const __m128 gl = _mm_loadu_ps(blurredLow + i);
                const __m128 gh = _mm_loadu_ps(blurredHigh + i);
                sample(i, pixel::HaloContrast(xs, l, h, gl, gh, k));
            } else {
                sample(i, pixel::AutoLevels(xs, l, h, k));
            }
        }
    });
}

}  // namespace

void LocalContrastPass(const float* x, const LocalExtremes& extremes, bool halo, float* dst,
                       int32_t rows, int32_t cols, int32_t stride) {
    ForEachContrastGroup(x, extremes, halo, rows, cols, stride,
                         [=](ptrdiff_t i, __m128 lc) { _mm_store_ps(dst + i, lc); });
}

void ChannelBlendPass(float* c, const LocalExtremes& extremes, bool halo, float k, int32_t rows,
                      int32_t cols, int32_t stride) {
    const __m128 gain = _mm_set1_ps(k);
    const __m128 keep = _mm_set1_ps(1.0f - k);
    ForEachContrastGroup(c, extremes, halo, rows, cols, stride, [=](ptrdiff_t i, __m128 lc) {
        const __m128 kept = _mm_mul_ps(_mm_load_ps(c + i), keep);
        _mm_store_ps(c + i, _mm_add_ps(kept, _mm_mul_ps(lc, gain)));
    });
}

void LuminanceChangePass(float* r, float* g, float* b, const float* y,
                         const LocalExtremes& extremes, bool halo, const TonalSettings* tonal,
                         float amount, int32_t rows, int32_t cols, int32_t stride) {
    const pixel::Constants k;
    const __m128 gain = _mm_set1_ps(amount);
    pixel::TonalWeights weights{};
    if (tonal != nullptr) {
        weights = pixel::TonalWeights{_mm_set1_ps(tonal->shadows), _mm_set1_ps(-tonal->midtones),
                                      _mm_set1_ps(tonal->highlights)};
    }
    ForEachContrastGroup(y, extremes, halo, rows, cols, stride, [&](ptrdiff_t i, __m128 lc) {
        const __m128 y0 = _mm_loadu_ps(y + i);
        const __m128 y1 = tonal != nullptr ? pixel::TonalBlend(y0, lc, weights, k) : lc;
        const __m128 d = _mm_mul_ps(_mm_sub_ps(y1, y0), gain);
        _mm_store_ps(r + i, _mm_add_ps(_mm_load_ps(r + i), d));
        _mm_store_ps(g + i, _mm_add_ps(_mm_load_ps(g + i), d));
        _mm_store_ps(b + i, _mm_add_ps(_mm_load_ps(b + i), d));
    });
}
