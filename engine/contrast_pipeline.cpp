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

// enhanced = the local-contrast form of the luminance, tonally weighted when asked.
void EnhanceLuminancePlane(const ContrastPipeline& p, const KeImage& luminance, KeImage& enhanced) {
    enhanced.LocalContrast(luminance, p.radius, p.halo);
    if (TonalWeighting(p)) {
        enhanced.TonalMask(luminance, enhanced, TonalWeight(p.shadows), TonalWeight(p.midtones),
                           TonalWeight(p.highlights));
    }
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
    const TonalSettings tonal{TonalWeight(p.shadows), TonalWeight(p.midtones),
                              TonalWeight(p.highlights)};
    LuminanceChangePass(image.Plane(0), image.Plane(1), image.Plane(2), luminance.Plane0(),
                        extremes, p.halo, TonalWeighting(p) ? &tonal : nullptr, p.amount, rows,
                        cols, stride);
}

// An image of fewer than three planes has no luminance to extract: plane by plane, as in
// per-channel mode, each plane serves as its own luminance and receives its own change. A grey
// image thus gets what three equal planes would, tonal weighting included.
void EnhancePlanesAsLuminance(const ContrastPipeline& p) {
    KeImage& image = *p.image;
    KeImage enhanced(image.Width(), image.Height(), 1);
    for (int32_t c = 0; c < image.PlaneCount(); ++c) {
        KeImage plane = image.Channel(c);
        EnhanceLuminancePlane(p, plane, enhanced);
        enhanced.Assign(enhanced - plane);
        enhanced.MulC(p.amount);
        plane.Add(enhanced);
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
