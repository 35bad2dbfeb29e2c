// Per-channel mode blends every plane with its local-contrast form; luminance mode enhances one
// luminance plane and adds its scaled change to every colour plane. Nothing is clamped.
#include "engine/contrast_pipeline.h"

#include "engine/fused_passes.h"
#include "engine/kernels.h"
#include "engine/local_extremes.h"
#include "engine/tonal_weights.h"
#include "image/KeImage.h"
#include "kit/dispatch.h"

namespace {

// Every plane c becomes (1 - k) c + k LC(c), each sample blended as the core computes it, so no
// plane holds LC(c).
void EnhanceChannels(const ContrastPipeline& p, float k) {
    KeImage& image = *p.image;
    for (int32_t c = 0; c < image.PlaneCount(); ++c) {
        const KeImage channel = image.Channel(c);
        const LocalExtremes extremes(channel, p.radius, p.halo);
        ChannelBlendPass(image.Plane(c), extremes, p.halo, k, image.Height(), image.Width(),
                         image.RowFloats());
    }
}

// The tonal weights of the settings, for the passes that weight when TonalWeighting(p).
TonalSettings TonalOf(const ContrastPipeline& p) {
    return TonalSettings{TonalWeight(p.shadows), TonalWeight(p.midtones),
                         TonalWeight(p.highlights)};
}

// Red, green and blue in planes 0 to 2 all receive the same change, so grey stays grey. Planes
// beyond them are not colour and keep their values. The enhanced luminance, its tonal weighting
// and the change are computed sample by sample in one pass, the same arithmetic as the core,
// TonalMask and SetYChannelOutputKe in turn.
void EnhanceLuminance(const ContrastPipeline& p) {
    KeImage& image = *p.image;
    KeImage luminance(image.Width(), image.Height(), 1);
    const int32_t rows = image.Height(), cols = image.Width(), stride = image.RowFloats();
    ExtractYChannelKe(luminance.Plane0(), image.Plane(0), image.Plane(1), image.Plane(2), rows,
                      cols, stride);
    const LocalExtremes extremes(luminance, p.radius, p.halo);
    const TonalSettings tonal = TonalOf(p);
    LuminanceChangePass(image.Plane(0), image.Plane(1), image.Plane(2), luminance.Plane0(),
                        extremes, p.halo, TonalWeighting(p) ? &tonal : nullptr, p.amount, rows,
                        cols, stride);
}

// An image of fewer than three planes has no luminance to extract: plane by plane, as in
// per-channel mode, each plane serves as its own luminance and receives its own change. A grey
// image thus gets what three equal planes would, tonal weighting included.
void EnhancePlanesAsLuminance(const ContrastPipeline& p) {
    KeImage& image = *p.image;
    const TonalSettings tonal = TonalOf(p);
    for (int32_t c = 0; c < image.PlaneCount(); ++c) {
        const LocalExtremes extremes(image.Channel(c), p.radius, p.halo);
        PlaneChangePass(image.Plane(c), extremes, p.halo, TonalWeighting(p) ? &tonal : nullptr,
                        p.amount, image.Height(), image.Width(), image.RowFloats());
    }
}

}  // namespace

void ContrastPipeline::Run() {
    kit::Init();
    const float k = static_cast<float>(intensity) * 0.01f;
    if (mode == ContrastMode::PerChannel || mode == ContrastMode{0}) {
        EnhanceChannels(*this, k);
    } else if (mode == ContrastMode::Luminance && image->PlaneCount() >= 3) {
        EnhanceLuminance(*this);
    } else if (mode == ContrastMode::Luminance) {
        EnhancePlanesAsLuminance(*this);
    }
}
