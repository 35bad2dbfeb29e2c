// The CIE94 colour difference of every pixel of a Lab image from one reference colour, computed
// plane-wise with whole-image arithmetic: S_L = 1, S_C = 1 + 0.045 C, S_H = 1 + 0.015 C, with C
// the chroma of the pixel (not of the reference), so the difference is not symmetric.
#include <cmath>

#include "image/KeImage.h"
#include "image/shares_memory.h"

// this = sqrt((wL dL)^2 + (wC dC / S_C)^2 + (wH dH / S_H)^2), one plane of the source's size.
// dH^2 = da^2 + db^2 - dC^2 is zero up to rounding for colours of the reference's hue, so it is
// kept at or above 0 before the root: a rounding residue below 0 would make the pixel NaN.
void KeImage::ColourDifference94(const KeImage* source, const LabColour* reference,
                                 const Cie94Weights* weights) {
    if (source == this) {
        ColourDifference94(reference, weights);
        return;
    }
    if (SharesMemory(*source, *this)) {  // say a channel of the source: L, a, b are read late
        ThroughTemporary(
            *this, [&](KeImage& result) { result.ColourDifference94(source, reference, weights); });
        return;
    }
    const KeImage L = source->Channel(0);
    const KeImage a = source->Channel(1);
    const KeImage b = source->Channel(2);
    KeImage t1, t2, t3, e;
    t1 = L - reference->L;
    t1 = t1 * weights->lightness;
    *this = t1 * t1;
    t1 = a * a;
    t2 = b * b;
    t3 = t1 + t2;
    t3.Sqrt();  // C
    const float chromaOfReference =
        std::sqrt(reference->a * reference->a + reference->b * reference->b);
    e = t3 - chromaOfReference;  // dC
    t1 = t3 * 0.045f;
    t1 = t1 + 1.0f;  // S_C
    t2 = e / t1;
    t2 = t2 * weights->chroma;
    t2 = t2 * t2;
    *this = *this + t2;
    t1 = a - reference->a;
    t2 = b - reference->b;
    t1 = t1 * t1;
    t2 = t2 * t2;
    t2 = t2 + t1;
    t1 = e * e;
    t2 = t2 - t1;  // dH^2
    t2.MaxOf(t2, 0.0f);
    t2.Sqrt();  // dH
    t1 = t3 * 0.015f;
    t1 = t1 + 1.0f;  // S_H
    t2 = t2 / t1;
    t2 = t2 * weights->hue;
    t2 = t2 * t2;
    *this = *this + t2;
    Sqrt();
}

// The steps would overwrite L before a and b are read, so the difference goes to a separate
// image, which this one then becomes: one plane of differences.
void KeImage::ColourDifference94(const LabColour* reference, const Cie94Weights* weights) {
    KeImage difference;
    difference.ColourDifference94(this, reference, weights);
    Adopt(&difference);
}
