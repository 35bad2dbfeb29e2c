#include "engine/fused_passes.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/pixel_groups.h"
#include "kit/parallel.h"

namespace {

// One of the planes the per-pixel pass reads from the extremes: a full-size plane, or a reduced
// blur expanded band by band.
struct ExtremePlane {
    const float* plane;
    const ReducedBlur* reduced;
};

// The rows of one band of such a plane: the float at offset i of the whole plane (row y starts
// y * stride floats in) is at rows[i - shift].
struct BandRows {
    const float* rows;
    ptrdiff_t shift;

    __m128 Load(ptrdiff_t i) const { return _mm_loadu_ps(rows + (i - shift)); }
};

// The planes of the extremes that one call reads, and where each thread expands the reduced
// ones for its band: one band of rows per reduced plane, made before the parallel region.
class ExtremeBands {
  public:
    static constexpr int32_t kPlanes = 4;  // low, high, blurred low, blurred high

    ExtremeBands(const LocalExtremes& e, bool halo, int32_t bandRows, int32_t stride, int32_t slots)
        : bandFloats(int64_t{bandRows} * stride), stride(stride) {
        planes[0] = Of(e.minimum, e.smoothMinimum);
        planes[1] = Of(e.maximum, e.smoothMaximum);
        if (halo) {
            planes[2] = Of(e.blurredMinimum, e.reducedMinimum);
            planes[3] = Of(e.blurredMaximum, e.reducedMaximum);
        }
        for (const ExtremePlane& p : planes) {
            if (p.reduced) mixedFloats = std::max(mixedFloats, p.reduced->MixedFloats());
        }
        slotFloats = kPlanes * bandFloats + mixedFloats;
        if (mixedFloats > 0) memory.resize(static_cast<size_t>(slotFloats) * slots);
    }

    // Plane k's rows first to first + count - 1, expanded into the slot's memory if reduced.
    BandRows Band(int32_t k, int32_t slot, int32_t first, int32_t count) {
        const ExtremePlane& p = planes[k];
        if (!p.reduced) return BandRows{p.plane, 0};
        float* rows = memory.data() + slot * slotFloats + k * bandFloats;
        float* mixed = memory.data() + slot * slotFloats + kPlanes * bandFloats;
        p.reduced->ExpandRows(first, count, rows, stride * static_cast<int32_t>(sizeof(float)),
                              mixed);
        return BandRows{rows, static_cast<ptrdiff_t>(first) * stride};
    }

  private:
    // The full-size plane is empty where the reduced blur stands for it.
    static ExtremePlane Of(const KeImage& plane, const std::unique_ptr<ReducedBlur>& reduced) {
        if (reduced) return ExtremePlane{nullptr, reduced.get()};
        return ExtremePlane{plane.Plane0(), nullptr};
    }

    ExtremePlane planes[kPlanes] = {};
    int64_t bandFloats;
    int32_t stride;
    int64_t mixedFloats = 0;
    int64_t slotFloats = 0;
    std::vector<float> memory;
};

// Bands of the fused pass: smaller than the kit's, so that the per-thread rows of the reduced
// planes stay a few hundred kilobytes.
constexpr int64_t kBandSamples = int64_t{1} << 15;

// Calls sample(i, lc) for every group of four floats at float offset i (the same in every
// plane), with lc the local-contrast form of x there, in bands of rows.
template <class Sample>
void ForEachContrastGroup(const float* x, const LocalExtremes& e, bool halo, int32_t rows,
                          int32_t cols, int32_t stride, const Sample& sample) {
    if (rows < 1) return;
    const int32_t bandRows = static_cast<int32_t>(std::max<int64_t>(1, kBandSamples / cols));
    const int32_t bands = static_cast<int32_t>((int64_t{rows} + bandRows - 1) / bandRows);
    const int64_t samples = int64_t{rows} * cols;
    ExtremeBands extremes(e, halo, bandRows, stride, kit::SlotCount(bands, samples));
    const pixel::Constants k;
    kit::ParallelForSlots(bands, samples, [&](int32_t band, int32_t slot) {
        const int32_t first = band * bandRows;
        const int32_t count = std::min(rows, first + bandRows) - first;
        const BandRows low = extremes.Band(0, slot, first, count);
        const BandRows high = extremes.Band(1, slot, first, count);
        const BandRows blurredLow = halo ? extremes.Band(2, slot, first, count) : BandRows{};
        const BandRows blurredHigh = halo ? extremes.Band(3, slot, first, count) : BandRows{};
        for (int32_t y = first; y < first + count; ++y) {
            const ptrdiff_t row = static_cast<ptrdiff_t>(y) * stride;
            for (ptrdiff_t i = row; i < row + cols; i += 4) {
                const __m128 xs = _mm_loadu_ps(x + i);
                const __m128 l = low.Load(i);
                const __m128 h = high.Load(i);
                if (halo) {
                    sample(i, pixel::HaloContrast(xs, l, h, blurredLow.Load(i), blurredHigh.Load(i),
                                                  k));
                } else {
                    sample(i, pixel::AutoLevels(xs, l, h, k));
                }
            }
        }
    });
}

// E = LC(y), tonally weighted when `tonal` is given; then d = (E - y) amount is added to each
// target in turn. A target may be y itself: y is read at each group before it is written.
template <size_t Targets>
void AddContrastChange(float* const (&targets)[Targets], const float* y,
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
        for (float* t : targets)
            _mm_store_ps(t + i, _mm_add_ps(_mm_load_ps(t + i), d));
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
    float* const targets[] = {r, g, b};
    AddContrastChange(targets, y, extremes, halo, tonal, amount, rows, cols, stride);
}

void PlaneChangePass(float* c, const LocalExtremes& extremes, bool halo, const TonalSettings* tonal,
                     float amount, int32_t rows, int32_t cols, int32_t stride) {
    float* const targets[] = {c};
    AddContrastChange(targets, c, extremes, halo, tonal, amount, rows, cols, stride);
}
