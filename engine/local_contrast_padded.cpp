// The padded local-contrast core of the tiled pipeline: the window of the extremes is read from
// the source's frame instead of a replicated border, the extremes are smoothed by the recursive
// Gaussian, and the halo variant overlays half-amplitude high passes.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core_mask.h"
#include "image/KeImage.h"
#include "kit/status.h"

namespace {

// The source without its frame of radius + 4 pixels; a source without such an area is refused.
KeSize InnerSize(const KeImage& source, int32_t radius) {
    const int64_t frame = 2 * (static_cast<int64_t>(radius) + 4);
    const int64_t w = source.Width() - frame;
    const int64_t h = source.Height() - frame;
    if (source.PlaneCount() == 0 || w < 1 || h < 1) throw kit::kSizeError;
    return KeSize{static_cast<int32_t>(w), static_cast<int32_t>(h)};
}

// The arithmetic runs over the target's own planes and reads one-plane work images of the inner
// size, so the target must be one plane of that size.
void CheckPlane(const KeImage& target, KeSize size) {
    if (target.PlaneCount() != 1 || target.Width() != size.width ||
        target.Height() != size.height) {
        throw kit::kSizeError;
    }
}

// Operands of one size and of equal plane counts, or one of them of one plane, which then
// serves every plane of the other.
int32_t OverlayPlaneCount(const KeImage& base, const KeImage& blend) {
    const int32_t a = base.PlaneCount();
    const int32_t b = blend.PlaneCount();
    if (a == 0 || b == 0 || (a != b && a != 1 && b != 1) || base.Width() != blend.Width() ||
        base.Height() != blend.Height()) {
        throw kit::kSizeError;
    }
    return std::max(a, b);
}

// Plane by plane form of OverlayPlanes: one plane each, the base copied first.
void OverlayPlane(KeImage& target, const KeImage& base, const KeImage& blend) {
    KeImage a;
    a.CopyFrom(base);
    target.Assign(blend * 2.0f);
    target.Mul(a);
    KeImage screen(blend * -1.0f);
    screen.AddC(1.0f);
    KeImage weight(a * -1.0f);
    weight.AddC(1.0f);
    screen.Mul(weight);
    screen.MulC(2.0f);
    screen.MulC(-1.0f);
    screen.AddC(1.0f);
    weight.ThresholdOf(a, 0.5f, 0.0f, 0.5f, 1.0f);  // 0 below 0.5, 1 above, 0.5 at 0.5
    screen.Mul(weight);
    weight.MulC(-1.0f);
    weight.AddC(1.0f);
    target.Mul(weight);
    target.Add(screen);
}

}  // namespace

// The source is the target's area with a frame of radius + 4 pixels: radius for the window of
// the extremes, 4 more so that their smoothing sees beyond the target's edges. The target may
// be that inner area of the source itself: every write is element by element, and the source
// is read only before and at the same position. A source without an inner area, or a target
// that is not one plane of the inner size, is refused with kit::kSizeError before anything is
// read.
void KeImage::LocalContrastPadded(const KeImage& source, int32_t radius, bool halo) {
    const int32_t n = PaddedMaskSide(radius);
    const KeSize inner = InnerSize(source, radius);
    if (planeCount > 0) CheckPlane(*this, inner);
    const std::vector<uint8_t> mask(static_cast<size_t>(n) * n, 1);
    const KeImage core = source.Channel(0).Inset(radius);  // the frame supplies the window

    KeImage maximum;
    maximum.Dilate(core, mask.data(), n, 0);
    KeImage minimum;
    minimum.Erode(core, mask.data(), n, 0);
    const double sigma = 0.7f * static_cast<float>(radius);
    maximum.RecursiveGauss(maximum, sigma);
    minimum.RecursiveGauss(minimum, sigma);

    const KeImage high = maximum.Inset(2).Inset(2);
    const KeImage low = minimum.Inset(2).Inset(2);
    const KeImage x = core.Inset(4);
    KeImage slope(high - low);  // becomes (1 - (H - L)) X, complete before this is written
    slope.MulC(-1.0f);
    slope.AddC(1.0f);
    slope.Mul(x);
    Assign(x - low);
    Add(slope);
    if (!halo) return;

    KeImage highPass = maximum.Inset(2);
    highPass.HighPassHalf(highPass, static_cast<float>(radius));
    KeImage lowPass = minimum.Inset(2);
    lowPass.HighPassHalf(lowPass, static_cast<float>(radius));
    OverlayPlanes(*this, highPass.Inset(2));
    OverlayPlanes(*this, lowPass.Inset(2));
}

// Half the source plus half the inverted blur, so 0.5 where the source is flat. The half is
// taken before the blur, so the source may be this image.
void KeImage::HighPassHalf(const KeImage& source, float sigma) {
    if (planeCount == 0) AllocateLike(source);
    const KeImage half(source * 0.5f);
    FastGaussBlur(source, sigma, 4);
    MulC(-1.0f);
    AddC(1.0f);
    MulC(0.5f);
    Add(half);
}

// 2ab where a < 0.5, 1 - 2(1 - a)(1 - b) where a > 0.5 and the mean of both, b, at a = 0.5,
// with a the base and b the blend, plane by plane. Operands that do not pair, and a target not
// of the result's planes and size, are refused with kit::kSizeError before anything is written.
// Each plane of the base is copied before that plane of the target is written, so the base may
// be this image.
void KeImage::OverlayPlanes(const KeImage& base, const KeImage& blend) {
    const int32_t count = OverlayPlaneCount(base, blend);
    if (planeCount > 0 && (planeCount != count || width != base.width || height != base.height)) {
        throw kit::kSizeError;
    }
    if (planeCount == 0) Allocate(base.Size(), count);
    for (int32_t c = 0; c < count; ++c) {
        KeImage target = Channel(c);
        OverlayPlane(target, base.Channel(base.planeCount == 1 ? 0 : c),
                     blend.Channel(blend.planeCount == 1 ? 0 : c));
    }
}
