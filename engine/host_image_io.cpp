#include "engine/host_image_io.h"

#include <memory>
#include <type_traits>

#include "engine/host_depth.h"

namespace {

// Three channels of 8 or 16 bits are converted through scratch planes of the whole image; one
// channel and float samples go straight between the host rows and the planes.
template <class T>
bool NeedsScratch(int32_t planeCount) {
    return planeCount == 3 && !std::is_same_v<T, float>;
}

template <class T>
void ImportWhole(KeImage& image, const HostImageDesc& desc) {
    ScratchPlanes<T> scratch;
    if (NeedsScratch<T>(image.PlaneCount())) scratch.Allocate(image.Width(), image.Height());
    Depth<T>::import(image, scratch.planes, scratch.steps, desc.inputData, desc.inputRowBytes);
}

template <class T>
void ExportWhole(const KeImage& image, const HostImageDesc& desc) {
    ScratchPlanes<T> scratch;
    if (NeedsScratch<T>(image.PlaneCount())) scratch.Allocate(image.Width(), image.Height());
    Depth<T>::exportTile(image, scratch.planes, scratch.steps, desc.outputData,
                         desc.outputRowBytes);
}

}  // namespace

KeImage* ImportHostImage(const HostImageDesc* desc) {
    CheckExchange(desc->planeCount, desc->depthCode);
    auto image = std::make_unique<KeImage>(desc->width, desc->height, desc->planeCount);
    VisitDepth(desc->depthCode, [&](auto sample) { ImportWhole<decltype(sample)>(*image, *desc); });
    return image.release();
}

// Rounds toward zero and saturates for 8 and 16 bits (to 0..65535, beyond the host's 32768);
// float samples are copied. Throws as ImportHostImage for what it cannot write, before any
// sample is written.
void KeImage::ExportHostImage(const HostImageDesc* desc) const {
    CheckExchange(planeCount, desc->depthCode);
    VisitDepth(desc->depthCode, [&](auto sample) { ExportWhole<decltype(sample)>(*this, *desc); });
}
