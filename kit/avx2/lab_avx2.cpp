/*
 * Converts rows of interleaved RGB float pixels to Lab and back, eight pixels at a time. Each
 * group is loaded into one register per channel, passed through the colour formulas and
 * interleaved again. Both directions share the row loop, which takes the conversion as a
 * parameter. Branches of the formulas become blends: both results are computed and a comparison
 * picks one for each lane.
 */
#include "kit/avx2/lab_avx2.h"

#include <immintrin.h>

#include <algorithm>
#include <limits>

namespace kit::avx2 {
namespace {

// Eight interleaved pixels (24 floats) as three registers of one channel each, and back.
struct Pixels8 {
    __m256 c0, c1, c2;
};

// Each 128-bit lane gets 12 consecutive floats, that is four whole pixels: 0 to 3 in the low lane,
// 4 to 7 in the high one. In-lane shuffles are then enough to separate the channels.
Pixels8 Load8(const float* p) {
    const __m256 m03 =
        _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(p)), _mm_loadu_ps(p + 12), 1);
    const __m256 m14 =
        _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(p + 4)), _mm_loadu_ps(p + 16), 1);
    const __m256 m25 =
        _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(p + 8)), _mm_loadu_ps(p + 20), 1);
    // In the low lane, xy becomes p[6], p[7], p[9], p[10] and yz becomes p[1], p[2], p[4], p[5].
    // The first channel is then p[0], p[3] from m03 and p[6], p[9] from xy.
    const __m256 xy = _mm256_shuffle_ps(m14, m25, _MM_SHUFFLE(2, 1, 3, 2));
    const __m256 yz = _mm256_shuffle_ps(m03, m14, _MM_SHUFFLE(1, 0, 2, 1));
    return Pixels8{_mm256_shuffle_ps(m03, xy, _MM_SHUFFLE(2, 0, 3, 0)),
                   _mm256_shuffle_ps(yz, xy, _MM_SHUFFLE(3, 1, 2, 0)),
                   _mm256_shuffle_ps(yz, m25, _MM_SHUFFLE(3, 0, 3, 1))};
}

// For pixels 0 to 3 with channels x, y, z, the first three shuffles give x0 x2 y0 y2, y1 y3 z1 z3
// and z0 z2 x1 x3. The next three put them in memory order: x0 y0 z0 x1, y1 z1 x2 y2, z2 x3 y3 z3.
void Store8(float* p, const Pixels8& v) {
    const __m256 xy = _mm256_shuffle_ps(v.c0, v.c1, _MM_SHUFFLE(2, 0, 2, 0));
    const __m256 yz = _mm256_shuffle_ps(v.c1, v.c2, _MM_SHUFFLE(3, 1, 3, 1));
    const __m256 zx = _mm256_shuffle_ps(v.c2, v.c0, _MM_SHUFFLE(3, 1, 2, 0));
    const __m256 m03 = _mm256_shuffle_ps(xy, zx, _MM_SHUFFLE(2, 0, 2, 0));
    const __m256 m14 = _mm256_shuffle_ps(yz, xy, _MM_SHUFFLE(3, 1, 2, 0));
    const __m256 m25 = _mm256_shuffle_ps(zx, yz, _MM_SHUFFLE(3, 1, 3, 1));
    _mm_storeu_ps(p, _mm256_castps256_ps128(m03));
    _mm_storeu_ps(p + 4, _mm256_castps256_ps128(m14));
    _mm_storeu_ps(p + 8, _mm256_castps256_ps128(m25));
    _mm_storeu_ps(p + 12, _mm256_extractf128_ps(m03, 1));
    _mm_storeu_ps(p + 16, _mm256_extractf128_ps(m14, 1));
    _mm_storeu_ps(p + 20, _mm256_extractf128_ps(m25, 1));
}

// Each step replaces y by y * (y^3 + 2x) / (2y^3 + x), which leaves an exact root unchanged. For x
// = 8 and a start of 1, the two steps give 1.7 and about 1.994; a closer guess ends much nearer.
__m256d Halley(__m256d y, __m256d x) {
    const __m256d two = _mm256_set1_pd(2.0);
    for (int step = 0; step < 2; ++step) {
        const __m256d t = _mm256_mul_pd(_mm256_mul_pd(y, y), y);
        const __m256d num = _mm256_mul_pd(y, _mm256_add_pd(t, _mm256_mul_pd(two, x)));
        y = _mm256_div_pd(num, _mm256_add_pd(_mm256_mul_pd(two, t), x));
    }
    return y;
}

// The baseline's cube root lane by lane: the same guess, the same Halley steps in double.
__m256 CubeRoot(__m256 x) {
    // A positive float's bits, read as an integer, grow roughly like its logarithm. A third of
    // that plus an offset is therefore the bit pattern of a rough cube root.
    const __m256 bits = _mm256_cvtepi32_ps(_mm256_castps_si256(x));
    const __m256i guessBits =
        _mm256_add_epi32(_mm256_cvttps_epi32(_mm256_mul_ps(bits, _mm256_set1_ps(1.0f / 3.0f))),
                         _mm256_set1_epi32(709921077));
    const __m256 guess = _mm256_castsi256_ps(guessBits);
    const __m256d lo = Halley(_mm256_cvtps_pd(_mm256_castps256_ps128(guess)),
                              _mm256_cvtps_pd(_mm256_castps256_ps128(x)));
    const __m256d hi = Halley(_mm256_cvtps_pd(_mm256_extractf128_ps(guess, 1)),
                              _mm256_cvtps_pd(_mm256_extractf128_ps(x, 1)));
    const __m256 y = _mm256_set_m128(_mm256_cvtpd_ps(hi), _mm256_cvtpd_ps(lo));
    const __m256 infinity = _mm256_set1_ps(std::numeric_limits<float>::infinity());
    // An infinite input makes the Halley quotient infinity over infinity, which is NaN, so those
    // lanes take x itself.
    return _mm256_blendv_ps(y, x, _mm256_cmp_ps(x, infinity, _CMP_EQ_OQ));
}

// The comparison is false for NaN, which sends such lanes to the linear branch, where the NaN
// carries through.
__m256 Above(__m256 t) {
    return _mm256_cmp_ps(t, _mm256_set1_ps(0.008856f), _CMP_GT_OQ);
}

__m256 LabF(__m256 t) {
    const __m256 linear =
        _mm256_add_ps(_mm256_mul_ps(_mm256_set1_ps(7.787f), t), _mm256_set1_ps(16.0f / 116.0f));
    // The cube root is also computed for zero and negative lanes, but the blend discards it there.
    return _mm256_blendv_ps(linear, CubeRoot(t), Above(t));
}

// ((m0 s0 + m1 s1) + m2 s2), as the baseline evaluates it.
__m256 Dot(float m0, float m1, float m2, const Pixels8& s) {
    const __m256 sum = _mm256_add_ps(_mm256_mul_ps(_mm256_set1_ps(m0), s.c0),
                                     _mm256_mul_ps(_mm256_set1_ps(m1), s.c1));
    return _mm256_add_ps(sum, _mm256_mul_ps(_mm256_set1_ps(m2), s.c2));
}

__m256 Cube(__m256 v) {
    return _mm256_mul_ps(_mm256_mul_ps(v, v), v);
}

Pixels8 RgbToLab8(const Pixels8& rgb) {
    // The weights of each row add up to its divisor, or to 1 for y, so RGB (1, 1, 1) gives x = y =
    // z = 1 up to rounding, hence lightness 116 - 16 = 100 and zero for the other two.
    const __m256 x =
        _mm256_div_ps(Dot(0.412453f, 0.357580f, 0.180423f, rgb), _mm256_set1_ps(0.950456f));
    const __m256 y = Dot(0.212671f, 0.715160f, 0.072169f, rgb);
    const __m256 z =
        _mm256_div_ps(Dot(0.019334f, 0.119193f, 0.950227f, rgb), _mm256_set1_ps(1.088754f));
    const __m256 fx = LabF(x), fy = LabF(y), fz = LabF(z);
    // Uses the same test on y as LabF does, so lightness and fy switch branch at the same value.
    const __m256 lightness = _mm256_blendv_ps(
        _mm256_mul_ps(_mm256_set1_ps(903.3f), y),
        _mm256_sub_ps(_mm256_mul_ps(_mm256_set1_ps(116.0f), fy), _mm256_set1_ps(16.0f)), Above(y));
    return Pixels8{lightness, _mm256_mul_ps(_mm256_set1_ps(500.0f), _mm256_sub_ps(fx, fy)),
                   _mm256_mul_ps(_mm256_set1_ps(200.0f), _mm256_sub_ps(fy, fz))};
}

// Lab (100, 0, 0) gives fy = fx = fz = 1, so xyz is (0.950456, 1, 1.088754) and RGB comes out
// close to (1, 1, 1). Results are not limited to 0..1.
Pixels8 LabToRgb8(const Pixels8& lab) {
    const __m256 fy =
        _mm256_div_ps(_mm256_add_ps(lab.c0, _mm256_set1_ps(16.0f)), _mm256_set1_ps(116.0f));
    const __m256 fx = _mm256_add_ps(fy, _mm256_div_ps(lab.c1, _mm256_set1_ps(500.0f)));
    const __m256 fz = _mm256_sub_ps(fy, _mm256_div_ps(lab.c2, _mm256_set1_ps(200.0f)));
    const Pixels8 xyz{_mm256_mul_ps(_mm256_set1_ps(0.950456f), Cube(fx)), Cube(fy),
                      _mm256_mul_ps(_mm256_set1_ps(1.088754f), Cube(fz))};
    return Pixels8{Dot(3.240479f, -1.537150f, -0.498535f, xyz),
                   Dot(-0.969256f, 1.875991f, 0.041556f, xyz),
                   Dot(0.055648f, -0.204043f, 1.057311f, xyz)};
}

// Groups of eight pixels; the last pixels of the row go through a zero-filled copy.
template <class Convert8>
void ConvertRow(const float* src, float* dst, int32_t n, Convert8 convert) {
    int32_t i = 0;
    // A group is loaded completely before it is stored at the same offset, which is what permits
    // dst to equal src.
    for (; i + 8 <= n; i += 8)
        Store8(dst + 3 * i, convert(Load8(src + 3 * i)));
    if (i == n) return;
    // With n = 11, one group leaves three pixels, so 9 floats are copied in and out. The zero
    // pixels are converted too, but never reach dst.
    float tail[24] = {};
    const int32_t floats = 3 * (n - i);
    std::copy(src + 3 * i, src + 3 * i + floats, tail);
    Store8(tail, convert(Load8(tail)));
    std::copy(tail, tail + floats, dst + 3 * i);
}

}  // namespace

void RgbToLabRow(const float* src, float* dst, int32_t n) {
    ConvertRow(src, dst, n, RgbToLab8);
}

void LabToRgbRow(const float* src, float* dst, int32_t n) {
    ConvertRow(src, dst, n, LabToRgb8);
}

}  // namespace kit::avx2
