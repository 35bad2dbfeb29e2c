/*
 * Turns a run of slices from the host's rows into float planes. ImportStrip describes a whole
 * strip as one run and hands it to ImportSlices, which picks the sample type from the depth code
 * and calls ImportSlicesOf. There, nested strip views map each slice onto its rows of the image,
 * so results land in place.
 */
#include "engine/strip_import.h"

#include "engine/host_depth.h"
#include "engine/ycbcr_matrix.h"

namespace {

template <class T>
void ImportSlicesOf(KeImage& image, KeImage* ycbcr, const HostImageDesc& desc,
                    const StripGeometry& geometry, const SliceRun& run) {
    const int32_t s = run.strip;
    const KeSize stripSize{image.Width(), geometry.stripRows};
    KeImage strip;
    strip.Strip(image, stripSize, s, geometry.strips, 0);
    KeImage ycbcrStrip;
    if (ycbcr) ycbcrStrip.Strip(*ycbcr, stripSize, s, geometry.strips, 0);
    const int32_t slices = SliceCount(strip.Height());
    // In a 250-row image strips have 63 rows, so a run at strip 1, slice 4 starts at host row 63 +
    // 4 * 10 = 103.
    const int64_t firstRow = int64_t{s} * geometry.stripRows + int64_t{run.firstSlice} * kSliceRows;
    const uint8_t* read = desc.inputData + HostRowOffset(firstRow, desc.inputRowBytes);
    // One slice's worth of scratch serves the whole run, since slices are converted one after
    // another.
    ScratchPlanes<T> scratch(image.Width(), kSliceRows);
    const KeSize sliceSize{image.Width(), kSliceRows};
    for (int32_t j = run.firstSlice; j < run.firstSlice + run.slices; ++j) {
        KeImage slice;
        slice.Strip(strip, sliceSize, j, slices, 0);
        Depth<T>::import(slice, scratch.planes, scratch.steps, read, desc.inputRowBytes);
        // Must come before the twist, which reads the scaled samples.
        if constexpr (Depth<T>::scale != 1.0f) slice.DivC(Depth<T>::scale);
        if (ycbcr) {
            KeImage ycbcrSlice;
            ycbcrSlice.Strip(ycbcrStrip, sliceSize, j, slices, 0);
            ycbcrSlice.ColorTwist(slice, RgbToYCbCrMatrix);
        }
        // Advances by the slice's real height, as a strip's last slice can have fewer than
        // kSliceRows rows.
        read += HostRowOffset(slice.Height(), desc.inputRowBytes);
    }
}

}  // namespace

void ImportSlices(KeImage& image, KeImage* ycbcr, const HostImageDesc& desc,
                  const StripGeometry& geometry, const SliceRun& run) {
    VisitDepth(desc.depthCode, [&](auto sample) {
        ImportSlicesOf<decltype(sample)>(image, ycbcr, desc, geometry, run);
    });
}

void ImportStrip(KeImage& image, KeImage* ycbcr, const HostImageDesc& desc,
                 const StripGeometry& geometry, int32_t s) {
    const int32_t slices = SliceCount(StripHeight(image.Height(), geometry, s));
    ImportSlices(image, ycbcr, desc, geometry, SliceRun{s, 0, slices});
}
