// Tone curves: a normalised logistic curve and a sigmoidal contrast curve with its inverse, as
// fixed sequences of whole-image steps (the order of the steps fixes the rounding).
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "image/KeImage.h"
#include "image/shares_memory.h"
#include "kit/arith.h"

namespace {

// y = (1 / (1 + exp(-k (x - 0.5))) - lo) / d; the reciprocal is taken as exp(-ln(.)).
void ForwardContrast(KeImage& image, const KeImage& src, float k, float lo, float d) {
    image = src - 0.5f;
    image = image * -k;
    image.Exp();
    image = image + 1.0f;
    image.Ln();
    image = image * -1.0f;
    image.Exp();
    image = image - lo;
    image = image / d;
}

// x = 0.5 + ln(u / (1 - u)) / k with u = d y + lo. 1 - u is formed as d (1 - y) + lo, which stays
// positive where 1 - (d y + lo) would round to 0 (strengths of 34 and more). The logarithm lies
// between ln(lo / hi) = -k / 2 and k / 2 and is kept there: from strength 176 on exp(k / 2)
// overflows and lo is 0 in float, so at y = 0 and y = 1 the ratio is 0 or infinite, and the ends
// still come out as 0 and 1. Both terms are kept at 0 or above for values outside 0..1.
void InverseContrast(KeImage& image, const KeImage& src, float k, float lo, float d) {
    KeImage u = src * d;
    u = u + lo;
    u.MaxOf(u, 0.0f);
    image = src * -1.0f;
    image = image + 1.0f;
    image = image * d;
    image = image + lo;
    image.MaxOf(image, 0.0f);
    image = u / image;
    image.Ln();
    image.MaxOf(image, -0.5f * k);
    image.MinOf(image, 0.5f * k);
    image = image * (1.0f / k);
    image = image + 0.5f;
}

}  // namespace

// The logistic curve s(x) = 1 / (1 + exp(-g (x - m))) normalised to 0..1:
// clamp01((s(x) - s(0) + eps) / (s(1) - s(0) + 2 eps)). The reciprocal is the kit's reverse
// division over this image's rows only, so on a view it touches no pixel beyond the view.
// Every step works sample by sample, so this may be src itself; a view of src shifted by a row or
// a column gets the result through a temporary.
void KeImage::Sigmoid(const KeImage& src, float gain, float midpoint) {
    constexpr float kEpsilon = 1e-6f;
    if (SharesMemoryElsewhere(src, *this)) {
        ThroughTemporary(*this, [&](KeImage& result) { result.Sigmoid(src, gain, midpoint); });
        return;
    }
    *this = src - midpoint;
    *this = *this * -gain;
    Exp();
    *this = *this + 1.0f;
    Assign(KeImageOp(KeImageOp::kConstant, this, 1.0f, kit::DivideReverseConstant));
    const float lo = 1.0f / (std::exp(gain * midpoint) + 1.0f) - kEpsilon;
    *this = *this - lo;
    const float hi = 1.0f / (std::exp((1.0f - midpoint) * -gain) + 1.0f);
    *this = *this / ((kEpsilon + hi) - lo);
    Clamp(1.0f);
}

void KeImage::Sigmoid(float gain, float midpoint) {
    Sigmoid(*this, gain, midpoint);
}

// Contrast around 0.5 of strength |c|; a negative strength applies the inverse curve. Strengths
// of magnitude 0.5 or less, and a NaN strength, leave the values as they are. Unclamped. An
// infinite strength acts as the largest finite one, a step at 0.5 in float (with k x 0 = NaN
// the midpoint would have no value).
void KeImage::SigmoidalContrast(const KeImage& src, float strength) {
    if (SharesMemoryElsewhere(src, *this)) {
        ThroughTemporary(*this, [&](KeImage& result) { result.SigmoidalContrast(src, strength); });
        return;
    }
    const float k = std::min(std::fabs(strength), FLT_MAX);
    if (!(k > 0.5f)) {
        CopyFrom(src);
        return;
    }
    const float lo = 1.0f / (std::exp(0.5f * k) + 1.0f);
    const float hi = 1.0f / (std::exp(-0.5f * k) + 1.0f);
    const float d = hi - lo;
    if (strength > 0.0f) {
        ForwardContrast(*this, src, k, lo, d);
    } else {
        InverseContrast(*this, src, k, lo, d);
    }
}

void KeImage::SigmoidalContrast(float strength) {
    SigmoidalContrast(*this, strength);
}
