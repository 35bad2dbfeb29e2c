// The tiled variant of the processing: the image is enhanced into a separate output image in
// tiles of 400 x 400 pixels, each with a margin of radius + 4 pixels taken from a copy of the
// whole image with a replicated frame. Luminance mode works in YCgCo, nothing is blended by the
// intensity, and the tonal weighting applies in every mode.
#include <algorithm>
#include <stdexcept>

#include "engine/contrast_pipeline.h"
#include "engine/core_mask.h"
#include "engine/tonal_weights.h"
#include "engine/ycgco_matrix.h"
#include "image/KeImage.h"
#include "kit/dispatch.h"

namespace {

constexpr int32_t kTileSide = 400;

// Input and output, whole or a tile's, are of one size and of 1 or 3 planes: the luminance path
// reads and writes three colour planes, and the tonal weighting knows no other count.
void CheckImages(const KeImage& input, const KeImage& output) {
    if ((input.PlaneCount() != 1 && input.PlaneCount() != 3) ||
        output.PlaneCount() != input.PlaneCount() || output.Width() != input.Width() ||
        output.Height() != input.Height()) {
        throw std::invalid_argument("tiled pipeline: input and output of 1 or 3 planes, one size");
    }
}

// The bordered tile is the output tile with a frame of `border` pixels on every side, and that
// frame is the margin the padded core reads, radius + 4: any other pair would be read beyond
// its planes or left unwritten.
void CheckTile(const ContrastPipeline& p) {
    const int64_t border = p.border;
    const int64_t frame = 2 * border;
    if (border != static_cast<int64_t>(p.radius) + 4 ||
        p.image->Width() != p.outputTile->Width() + frame ||
        p.image->Height() != p.outputTile->Height() + frame) {
        throw std::invalid_argument("tiled pipeline: the tile's frame is not radius + 4 pixels");
    }
}

// The record names the tile views only while a tile runs; afterwards, also after a failure,
// neither field names anything.
struct TileFields {
    explicit TileFields(ContrastPipeline& p) : p(p) {}
    ~TileFields() {
        p.image = nullptr;
        p.outputTile = nullptr;
    }
    ContrastPipeline& p;
};

// Y is enhanced inside the frame of the YCgCo tile, in place; back in RGB that adds Y' - Y to
// each of R, G and B.
void EnhanceLuminanceTile(const ContrastPipeline& p) {
    KeImage ycgco;
    ycgco.ColorTwist(*p.image, RgbToYCgCoMatrix);
    const KeImage y = ycgco.Channel(0);
    KeImage innerY = y.Inset(p.border);
    innerY.LocalContrastPadded(y, p.radius, p.halo);
    const KeImage inner = ycgco.Inset(p.border);
    p.outputTile->ColorTwist(inner, YCgCoToRgbMatrix);
}

}  // namespace

void ContrastPipeline::RunTiled() {
    kit::Init();
    KeImage& input = *image;
    KeImage& output = *outputTile;
    CheckImages(input, output);
    PaddedMaskSide(radius);  // refused before anything is allocated
    const TileFields reset(*this);
    border = radius + 4;

    KeImage frame(input.Width() + 2 * border, input.Height() + 2 * border, input.PlaneCount());
    frame.CopyReplicateBorder(input, border);
    const KeImage inner = frame.Inset(border);
    for (int32_t x = 0; x < input.Width(); x += kTileSide) {
        for (int32_t y = 0; y < input.Height(); y += kTileSide) {
            const int32_t w = std::min(kTileSide, input.Width() - x);
            const int32_t h = std::min(kTileSide, input.Height() - y);
            KeImage tile = inner.Roi(x, y, w, h).Inset(-border);
            KeImage outputArea = output.Roi(x, y, w, h);
            image = &tile;
            outputTile = &outputArea;
            ProcessTile();
        }
    }
}

// A one-plane tile takes the per-plane path whatever the mode. Pass-through and modes that name
// no processing keep the input's values.
void ContrastPipeline::ProcessTile() {
    CheckTile(*this);
    KeImage& output = *outputTile;
    const KeImage source = image->Inset(border);
    CheckImages(source, output);
    if (output.PlaneCount() == 1 || mode == ContrastMode::PerChannel || mode == ContrastMode{0}) {
        for (int32_t c = 0; c < output.PlaneCount(); ++c) {
            KeImage target = output.Channel(c);
            target.LocalContrastPadded(image->Channel(c), radius, halo);
        }
    } else if (mode == ContrastMode::Luminance) {
        EnhanceLuminanceTile(*this);
    } else {
        output.CopyFrom(source);
    }
    if (TonalWeighting(*this)) {
        output.TonalMask(source, output, TonalWeight(shadows), TonalWeight(midtones),
                         TonalWeight(highlights));
    }
}
