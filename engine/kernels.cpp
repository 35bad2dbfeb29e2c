// The pixel kernels with SSE intrinsics. Every formula is evaluated in the order written (the
// build forbids contraction into fused multiply-adds), and every min or max takes its constant
// as the second operand: _mm_min_ps and _mm_max_ps return the second operand when either is NaN,
// which gives the NaN rule of clamp01.
#include "engine/kernels.h"

#include <emmintrin.h>

#include <cstddef>

#include "engine/pixel_groups.h"
#include "kit/parallel.h"

namespace {

// Rows in bands shared among the threads (serially for small planes). In each row, groups of
// four floats from column 0 while the group starts below `bound`; rows are padded, so the last
// group needs no tail loop. `group` receives the float offset of its group, the same in every
// plane.
template <class Group>
void ForEachGroup(int32_t rows, int32_t bound, int32_t stride, const Group& group) {
    kit::ParallelRows(rows, bound, [&](int32_t y) {
        const ptrdiff_t row = static_cast<ptrdiff_t>(y) * stride;
        for (ptrdiff_t j = 0; j < bound; j += 4)
            group(row + j);
    });
}

inline __m128 Clamp01(__m128 x, __m128 zero, __m128 one) {
    return _mm_max_ps(_mm_min_ps(x, one), zero);
}

using pixel::Constants;

// The unsharp-mask value for the difference part p = clamp01(A - B) already computed.
inline __m128 UnsharpValue(__m128 a, __m128 b, __m128 p, __m128 amount, const Constants& k) {
    const __m128 q = Clamp01(_mm_add_ps(_mm_sub_ps(k.one, b), a), k.zero, k.one);
    const __m128 change = _mm_mul_ps(_mm_sub_ps(p, _mm_sub_ps(k.one, q)), amount);
    return Clamp01(_mm_add_ps(a, change), k.zero, k.one);
}

}  // namespace

void ApplyTonalMaskKe(float* dst, const float* base, const float* other, int32_t rows, int32_t cols,
                      int32_t stride, float S, float M, float H) {
    const Constants k;
    const __m128 s = _mm_set1_ps(S), m = _mm_set1_ps(M), h = _mm_set1_ps(H);
    const __m128 sign = _mm_set1_ps(-0.0f);
    ForEachGroup(rows, cols, stride, [=](ptrdiff_t i) {
        const __m128 b = _mm_loadu_ps(base + i);
        const __m128 o = _mm_loadu_ps(other + i);
        const __m128 t = _mm_sub_ps(k.one, _mm_mul_ps(k.two, b));
        const __m128 ws = _mm_max_ps(t, k.zero);
        const __m128 wh = _mm_max_ps(_mm_xor_ps(t, sign), k.zero);
        const __m128 wm = _mm_sub_ps(k.one, _mm_add_ps(ws, wh));
        const __m128 sum =
            _mm_add_ps(_mm_mul_ps(ws, s), _mm_add_ps(_mm_mul_ps(wm, m), _mm_mul_ps(wh, h)));
        const __m128 w = Clamp01(sum, k.zero, k.one);
        _mm_store_ps(dst + i, _mm_add_ps(_mm_mul_ps(o, w), _mm_mul_ps(b, _mm_sub_ps(k.one, w))));
    });
}

void ApplyUnsharpMaskKe(float* dst, const float* A, const float* B, int32_t rows, int32_t cols,
                        int32_t stride, float amount) {
    const Constants k;
    const __m128 gain = _mm_set1_ps(amount);
    ForEachGroup(rows, cols, stride, [=](ptrdiff_t i) {
        const __m128 a = _mm_loadu_ps(A + i);
        const __m128 b = _mm_loadu_ps(B + i);
        const __m128 p = Clamp01(_mm_sub_ps(a, b), k.zero, k.one);
        _mm_store_ps(dst + i, UnsharpValue(a, b, p, gain, k));
    });
}

void BlendModeLinearBurnKe(float* dst, const float* A, const float* B, int32_t rows, int32_t cols,
                           int32_t stride) {
    const Constants k;
    ForEachGroup(rows, cols, stride, [=](ptrdiff_t i) {
        const __m128 sum = _mm_add_ps(_mm_loadu_ps(A + i), _mm_loadu_ps(B + i));
        _mm_store_ps(dst + i, Clamp01(_mm_sub_ps(sum, k.one), k.zero, k.one));
    });
}

void BlendModeLinearDodgeKe(float* dst, const float* A, const float* B, int32_t rows, int32_t cols,
                            int32_t stride) {
    const Constants k;
    ForEachGroup(rows, cols, stride, [=](ptrdiff_t i) {
        const __m128 sum = _mm_add_ps(_mm_loadu_ps(A + i), _mm_loadu_ps(B + i));
        _mm_store_ps(dst + i, Clamp01(sum, k.zero, k.one));
    });
}

// Both branches are computed in every lane and mixed with m, exactly 1 or 0.
void BlendModeOverlayKe(float* dst, const float* blend, const float* base, int32_t rows,
                        int32_t cols, int32_t stride) {
    const Constants k;
    ForEachGroup(rows, cols, stride, [=](ptrdiff_t i) {
        _mm_store_ps(dst + i, pixel::Overlay(_mm_loadu_ps(blend + i), _mm_loadu_ps(base + i), k));
    });
}

void ExtractYChannelKe(float* Y, const float* R, const float* G, const float* B, int32_t rows,
                       int32_t cols, int32_t stride) {
    const Constants k;
    ForEachGroup(rows, cols, stride, [=](ptrdiff_t i) {
        const __m128 rg = _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(R + i), k.quarter),
                                     _mm_mul_ps(_mm_loadu_ps(G + i), k.half));
        _mm_store_ps(Y + i, _mm_add_ps(rg, _mm_mul_ps(_mm_loadu_ps(B + i), k.quarter)));
    });
}

// R, G and B are each loaded, updated and stored in turn.
void SetYChannelOutputKe(float* R, float* G, float* B, const float* Y0, const float* Y1,
                         int32_t rows, int32_t cols, int32_t stride, float amount) {
    const __m128 gain = _mm_set1_ps(amount);
    ForEachGroup(rows, cols, stride, [=](ptrdiff_t i) {
        const __m128 d = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(Y1 + i), _mm_loadu_ps(Y0 + i)), gain);
        _mm_store_ps(R + i, _mm_add_ps(_mm_loadu_ps(R + i), d));
        _mm_store_ps(G + i, _mm_add_ps(_mm_loadu_ps(G + i), d));
        _mm_store_ps(B + i, _mm_add_ps(_mm_loadu_ps(B + i), d));
    });
}

void ApplyUnsharpMaskCanvionKe(float* dst, const float* A, const float* B, int32_t rows,
                               int32_t cols, int32_t stride, float amount, float threshold) {
    const Constants k;
    const __m128 gain = _mm_set1_ps(amount);
    const __m128 above = _mm_set1_ps(threshold);
    const __m128 below = _mm_set1_ps(-threshold);
    ForEachGroup(rows, cols, stride, [=](ptrdiff_t i) {
        const __m128 a = _mm_loadu_ps(A + i);
        const __m128 b = _mm_loadu_ps(B + i);
        const __m128 e = _mm_sub_ps(a, b);
        const __m128 sharpen = _mm_or_ps(_mm_cmplt_ps(above, e), _mm_cmplt_ps(e, below));
        const __m128 value = UnsharpValue(a, b, Clamp01(e, k.zero, k.one), gain, k);
        _mm_store_ps(dst + i, _mm_or_ps(_mm_and_ps(sharpen, value), _mm_andnot_ps(sharpen, a)));
    });
}

// The only kernel bounded by the row step instead of the width.
void LocalAutoLevelsKe(const float* X, const float* L, const float* H, float* dst, int32_t rows,
                       int32_t stride) {
    const Constants k;
    ForEachGroup(rows, stride, stride, [=](ptrdiff_t i) {
        const __m128 x = _mm_loadu_ps(X + i);
        _mm_store_ps(dst + i, pixel::AutoLevels(x, _mm_loadu_ps(L + i), _mm_loadu_ps(H + i), k));
    });
}
