// Tonal weighting: blends an enhanced image with its source by a per-pixel weight taken from the
// source's luminance, with separate weights for shadows, midtones and highlights.
#include "image/KeImage.h"

namespace {

// L = 0.299 R + 0.587 G + 0.114 B, summed in that order.
void Luminance(const KeImage& source, KeImage& luminance) {
    luminance.Assign(source.Channel(0) * 0.299f);
    KeImage term(source.Channel(1) * 0.587f);
    luminance.Add(term);
    term.Assign(source.Channel(2) * 0.114f);
    luminance.Add(term);
}

}  // namespace

// Plane 0 of this holds the shadows membership, then the weight W; every plane c then becomes
// W * enhanced(c) + (1 - W) * source(c). The enhanced image is copied first, so it may be this.
void KeImage::TonalMask(const KeImage& source, const KeImage& enhanced, float s, float m, float h) {
    KeImage copy;
    copy.CopyFrom(enhanced);
    if (planeCount == 0) AllocateLike(source);

    KeImage luminance;
    if (source.planeCount == 3) {
        Luminance(source, luminance);
    } else {
        luminance.CopyFrom(source);
    }

    KeImage weight = Channel(0);
    weight.Assign(luminance.Channel(0) * 2.0f);
    KeImage highlights;
    highlights.CopyFrom(weight);
    weight.MulC(-1.0f);  // shadows: max(1 - 2L, 0)
    weight.AddC(1.0f);
    weight.MaxOf(weight, 0.0f);
    highlights.SubC(1.0f);  // max(2L - 1, 0)
    highlights.MaxOf(highlights, 0.0f);
    KeImage midtones(weight + highlights);  // m * (1 - (S + H))
    midtones.SubC(1.0f);
    midtones.MulC(-m);
    weight.MulC(s);
    {
        const KeImage weighted(highlights * h);
        weight.Add(weighted);
    }
    weight.Add(midtones);
    weight.Clamp(1.0f);

    if (source.planeCount == 3) {
        Channel(1).CopyFrom(weight);
        Channel(2).CopyFrom(weight);
    }
    KeImage rest(*this * -1.0f);  // 1 - W
    rest.AddC(1.0f);
    rest.Mul(source);
    Mul(copy);
    Add(rest);
}
