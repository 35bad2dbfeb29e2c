// RGB to CIE L*a*b* and back: the kit converts interleaved pixels, so the three planes go
// through one interleaved temporary. Because the data pass through it, source and target may be
// the same image.
#include <cstdint>

#include "image/KeImage.h"
#include "image/colour_operands.h"
#include "kit/alloc.h"
#include "kit/convert.h"
#include "kit/lab.h"

namespace {

using PixelConversion = IppStatus (*)(const float* src, int32_t srcStep, float* dst,
                                      int32_t dstStep, KeSize size);

// An empty target gets three planes of the source's size; a non-empty one needs three planes or
// more (those beyond the colour are left alone) of the source's size. The temporary holds three
// times a plane and can pass the allocator's limit while the planes fit: that is
// NO_MEMORY_ERROR, before anything is written.
void ConvertPixels(KeImage& target, const KeImage& source, PixelConversion convert) {
    CheckColourOperands(target, source, 3, INT32_MAX);
    if (target.PlaneCount() == 0) target.Allocate(source.Size(), 3);
    const KeSize size = target.Size();
    int32_t step = 0;
    float* pixels = kit::AllocF32C3(size.width, size.height, &step);
    if (pixels == nullptr) throw NO_MEMORY_ERROR();
    const float* const from[3] = {source.Plane(0), source.Plane(1), source.Plane(2)};
    kit::MergeChannels3(from, source.Step(0), pixels, step, size);
    convert(pixels, step, pixels, step, size);
    float* const to[3] = {target.Plane(0), target.Plane(1), target.Plane(2)};
    kit::SplitChannels3(pixels, step, to, target.Step(0), size);
    kit::Free(pixels);
}

}  // namespace

void KeImage::RgbToLab(const KeImage* source) {
    ConvertPixels(*this, *source, kit::RgbToLab);
}

void KeImage::RgbToLab() {
    RgbToLab(this);
}

void KeImage::LabToRgb(const KeImage* source) {
    ConvertPixels(*this, *source, kit::LabToRgb);
}

void KeImage::LabToRgb() {
    LabToRgb(this);
}
