#include "engine/strip_import.h"

#include "engine/host_depth.h"
#include "engine/ycbcr_matrix.h"

namespace {

template <class T>
void ImportStripOf(KeImage& image, KeImage* ycbcr, const HostImageDesc& desc,
                   const StripGeometry& geometry, int32_t s) {
    const KeSize stripSize{image.Width(), geometry.stripRows};
    KeImage strip;
    strip.Strip(image, stripSize, s, geometry.strips, 0);
    KeImage ycbcrStrip;
    if (ycbcr) ycbcrStrip.Strip(*ycbcr, stripSize, s, geometry.strips, 0);
    const int32_t slices = SliceCount(strip.Height());
    const uint8_t* read =
        desc.inputData + HostRowOffset(int64_t{s} * geometry.stripRows, desc.inputRowBytes);
    ScratchPlanes<T> scratch(image.Width(), kSliceRows);
    const KeSize sliceSize{image.Width(), kSliceRows};
    for (int32_t j = 0; j < slices; ++j) {
        KeImage slice;
        slice.Strip(strip, sliceSize, j, slices, 0);
        Depth<T>::import(slice, scratch.planes, scratch.steps, read, desc.inputRowBytes);
        if constexpr (Depth<T>::scale != 1.0f) slice.DivC(Depth<T>::scale);
        if (ycbcr) {
            KeImage ycbcrSlice;
            ycbcrSlice.Strip(ycbcrStrip, sliceSize, j, slices, 0);
            ycbcrSlice.ColorTwist(slice, RgbToYCbCrMatrix);
        }
        read += HostRowOffset(slice.Height(), desc.inputRowBytes);
    }
}

}  // namespace

void ImportStrip(KeImage& image, KeImage* ycbcr, const HostImageDesc& desc,
                 const StripGeometry& geometry, int32_t s) {
    VisitDepth(desc.depthCode, [&](auto sample) {
        ImportStripOf<decltype(sample)>(image, ycbcr, desc, geometry, s);
    });
}
