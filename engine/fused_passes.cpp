#include "engine/fused_passes.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/pixel_groups.h"
#include "kit/parallel.h"

namespace {

// The halo blurs of one band of rows: plane pointers and the row their offsets count from (0 for
// full-size planes, the band's first row for expanded bands).
struct BandBlurs {
    const float* low;
    const float* high;
    int32_t firstRow;
};

// Where each thread expands the reduced halo blurs of its band: two bands of rows per thread,
// allocated before the parallel region.
class BlurBands {
  public:
    BlurBands(const LocalExtremes& e, int32_t bandRows, int32_t stride, int32_t slots)
        : e(e), bandFloats(int64_t{bandRows} * stride), stride(stride) {
        if (!e.reducedMinimum) return;
        mixedFloats = std::max(e.reducedMinimum->MixedFloats(), e.reducedMaximum->MixedFloats());
        slotFloats = 2 * (bandFloats + mixedFloats);
        memory.resize(static_cast<size_t>(slotFloats) * slots);
    }

    // The blurs of rows first to first + count - 1, expanded into the slot's memory if reduced.
    BandBlurs Band(int32_t slot, int32_t first, int32_t count) {
        if (!e.reducedMinimum)
            return BandBlurs{e.blurredMinimum.Plane0(), e.blurredMaximum.Plane0(), 0};
        float* low = memory.data() + slot * slotFloats;
        float* high = low + bandFloats;
        float* mixed = high + bandFloats;
        const int32_t step = stride * static_cast<int32_t>(sizeof(float));
        e.reducedMinimum->ExpandRows(first, count, low, step, mixed);
        e.reducedMaximum->ExpandRows(first, count, high, step, mixed + mixedFloats);
        return BandBlurs{low, high, first};
    }

  private:
    const LocalExtremes& e;
    int64_t bandFloats;
    int32_t stride;
    int64_t mixedFloats = 0;
    int64_t slotFloats = 0;
    std::vector<float> memory;
};

// Calls sample(i, lc) for every group of four floats at float offset i (the same in every
// plane), with lc the local-contrast form of x there, in bands of rows.
template <class Sample>
void ForEachContrastGroup(const float* x, const LocalExtremes& e, bool halo, int32_t rows,
                          int32_t cols, int32_t stride, const Sample& sample) {
    if (rows < 1) return;
    const float* low = e.minimum.Plane0();
    const float* high = e.maximum.Plane0();
    const int32_t bandRows = kit::BandRows(cols);
    const int32_t bands = static_cast<int32_t>((int64_t{rows} + bandRows - 1) / bandRows);
    const int64_t samples = int64_t{rows} * cols;
    BlurBands blurs(e, halo ? bandRows : 0, stride, kit::SlotCount(bands, samples));
    const pixel::Constants k;
    kit::ParallelForSlots(bands, samples, [&](int32_t band, int32_t slot) {
        const int32_t first = band * bandRows;
        const int32_t end = std::min(rows, first + bandRows);
        const BandBlurs blurred = halo ? blurs.Band(slot, first, end - first) : BandBlurs{};
        const ptrdiff_t blurShift = static_cast<ptrdiff_t>(blurred.firstRow) * stride;
        for (int32_t y = first; y < end; ++y) {
            const ptrdiff_t row = static_cast<ptrdiff_t>(y) * stride;
            for (ptrdiff_t i = row; i < row + cols; i += 4) {
                const __m128 xs = _mm_loadu_ps(x + i);
                const __m128 l = _mm_loadu_ps(low + i);
                const __m128 h = _mm_loadu_ps(high + i);
                if (halo) {
                    const __m128 gl = _mm_loadu_ps(blurred.low + (i - blurShift));
                    const __m128 gh = _mm_loadu_ps(blurred.high + (i - blurShift));
                    sample(i, pixel::HaloContrast(xs, l, h, gl, gh, k));
                } else {
                    sample(i, pixel::AutoLevels(xs, l, h, k));
                }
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
