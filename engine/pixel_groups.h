// The per-pixel formulas of the engine on groups of four floats, shared by the pixel kernels and
// by the fused passes of the processing modes, so that both evaluate every sample the same way.
// Each follows the order of operations of the whole-plane steps it stands for (the build forbids
// fused multiply-adds).
#pragma once

#include <emmintrin.h>

namespace pixel {

// The constants of the formulas, broadcast once per call.
struct Constants {
    __m128 zero = _mm_set1_ps(0.0f);
    __m128 quarter = _mm_set1_ps(0.25f);
    __m128 half = _mm_set1_ps(0.5f);
    __m128 one = _mm_set1_ps(1.0f);
    __m128 two = _mm_set1_ps(2.0f);
    __m128 minusOne = _mm_set1_ps(-1.0f);
};

// (1 - (H - L)) * X + (X - L): the local auto levels.
inline __m128 AutoLevels(__m128 x, __m128 l, __m128 h, const Constants& k) {
    const __m128 slope = _mm_sub_ps(k.one, _mm_sub_ps(h, l));
    return _mm_add_ps(_mm_mul_ps(slope, x), _mm_sub_ps(x, l));
}

// ((blend * base) * 2) * m + (1 - m) * (1 - ((1 - base) * (1 - blend)) * 2), m = 1 where
// base < 0.5, else 0: both branches in every lane.
inline __m128 Overlay(__m128 blend, __m128 base, const Constants& k) {
    const __m128 m = _mm_and_ps(_mm_cmplt_ps(base, k.half), k.one);
    const __m128 dark = _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(blend, base), k.two), m);
    const __m128 screen =
        _mm_mul_ps(_mm_mul_ps(_mm_sub_ps(k.one, base), _mm_sub_ps(k.one, blend)), k.two);
    const __m128 light = _mm_mul_ps(_mm_sub_ps(k.one, m), _mm_sub_ps(k.one, screen));
    return _mm_add_ps(dark, light);
}

// (Z - G(Z)) + 0.5, the high pass of Z from its blur.
inline __m128 HighPass(__m128 z, __m128 blurred, const Constants& k) {
    return _mm_add_ps(_mm_sub_ps(z, blurred), k.half);
}

// The halo variant: ov(A, ov(P(H), P(L))), A the auto levels, P the high passes.
inline __m128 HaloContrast(__m128 x, __m128 l, __m128 h, __m128 blurredL, __m128 blurredH,
                           const Constants& k) {
    const __m128 levels = AutoLevels(x, l, h, k);
    const __m128 highs = Overlay(HighPass(l, blurredL, k), HighPass(h, blurredH, k), k);
    return Overlay(highs, levels, k);
}

// The larger of c and x, x where either is NaN or they are equal: the kit's maximum with a
// constant.
inline __m128 MaxOfConstant(__m128 x, __m128 c) {
    return _mm_max_ps(c, x);
}

// The kit's clamp to [0, 1]: below 0 gives 0, above 1 gives 1, NaN stays.
inline __m128 ClampUnit(__m128 x, const Constants& k) {
    const __m128 high = _mm_cmpgt_ps(x, k.one);
    const __m128 low = _mm_cmplt_ps(x, k.zero);
    const __m128 upper = _mm_or_ps(_mm_and_ps(high, k.one), _mm_andnot_ps(high, x));
    return _mm_andnot_ps(low, upper);  // k.zero is all zero bits
}

// The tonal weights of one call: s, m and -m, h.
struct TonalWeights {
    __m128 s, minusM, h;
};

// W * E + ((W * -1) + 1) * Y, W the clamped tonal weight of the luminance Y: the tonal
// weighting of an enhanced luminance E, step by step as the whole-plane operation takes it.
inline __m128 TonalBlend(__m128 y, __m128 e, const TonalWeights& w, const Constants& k) {
    const __m128 d = _mm_mul_ps(y, k.two);
    const __m128 shadows = MaxOfConstant(_mm_add_ps(_mm_mul_ps(d, k.minusOne), k.one), k.zero);
    const __m128 highlights = MaxOfConstant(_mm_sub_ps(d, k.one), k.zero);
    const __m128 midtones =
        _mm_mul_ps(_mm_sub_ps(_mm_add_ps(shadows, highlights), k.one), w.minusM);
    const __m128 sum =
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(shadows, w.s), _mm_mul_ps(highlights, w.h)), midtones);
    const __m128 weight = ClampUnit(sum, k);
    const __m128 rest = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(weight, k.minusOne), k.one), y);
    return _mm_add_ps(_mm_mul_ps(weight, e), rest);
}

}  // namespace pixel
