#include "engine/exchange.h"

#include <stdexcept>

#include "engine/host_depth.h"
#include "engine/parallel_strips.h"
#include "engine/strip_geometry.h"
#include "engine/strip_import.h"
#include "engine/ycbcr_matrix.h"

namespace {

struct PostOptions {
    float opacity;
    bool twist;
    bool blend;
};

// Twist, blend and scale one result slice in place, the source slice only when blending.
template <class T>
void PrepareSlice(KeImage& result, KeImage& source, const PostOptions& options) {
    if (options.twist) result.ColorTwist(YCbCrToRgbMatrix);
    if (options.blend && options.opacity < 1.0f) {  // a NaN opacity does not blend
        result.Clamp(1.0f);
        result.MulC(options.opacity);
        source.MulC(1.0f - options.opacity);
        result.Add(source);
    }
    if constexpr (Depth<T>::scale != 1.0f) result.MulC(Depth<T>::scale);
}

template <class T>
void ExportStrip(KeImage& result, KeImage& source, const PostOptions& options,
                 const HostImageDesc& desc, const StripGeometry& geometry, int32_t s) {
    const KeSize stripSize{source.Width(), geometry.stripRows};
    KeImage resultStrip;
    resultStrip.Strip(result, stripSize, s, geometry.strips, 0);
    KeImage sourceStrip;
    sourceStrip.Strip(source, stripSize, s, geometry.strips, 0);
    const int32_t slices = SliceCount(sourceStrip.Height());
    uint8_t* write =
        desc.outputData + HostRowOffset(int64_t{s} * geometry.stripRows, desc.outputRowBytes);
    ScratchPlanes<T> scratch(source.Width(), kSliceRows);
    for (int32_t j = 0; j < slices; ++j) {
        const KeSize sliceSize{source.Width(), kSliceRows};
        KeImage resultSlice;
        resultSlice.Strip(resultStrip, sliceSize, j, slices, 0);
        KeImage sourceSlice;
        sourceSlice.Strip(sourceStrip, sliceSize, j, slices, 0);
        PrepareSlice<T>(resultSlice, sourceSlice, options);
        Depth<T>::exportTile(resultSlice, scratch.planes, scratch.steps, write,
                             desc.outputRowBytes);
        write += HostRowOffset(resultSlice.Height(), desc.outputRowBytes);
    }
}

template <class T>
void ExportImage(KeImage& result, KeImage& source, const PostOptions& options,
                 const HostImageDesc& desc) {
    const StripGeometry geometry = StripsOf(source.Height());
    ForEachStrip(geometry.strips,
                 [&](int32_t s) { ExportStrip<T>(result, source, options, desc, geometry, s); });
}

}  // namespace

void Pre(KeImage* image, int32_t, const HostImageDesc* desc) {
    CheckExchange(image->PlaneCount(), desc->depthCode);
    const StripGeometry geometry = StripsOf(image->Height());
    ForEachStrip(geometry.strips,
                 [&](int32_t s) { ImportStrip(*image, nullptr, *desc, geometry, s); });
}

// Result and source are cut with one geometry, so they must match; the twist reads three
// planes.
void Post(KeImage* result, KeImage* source, float opacity, uint8_t twist, const HostImageDesc* desc,
          uint8_t blend) {
    CheckExchange(result->PlaneCount(), desc->depthCode);
    if (source->PlaneCount() != result->PlaneCount() || source->Width() != result->Width() ||
        source->Height() != result->Height()) {
        throw std::invalid_argument("host exchange: result and source differ in shape");
    }
    if (twist == 1 && result->PlaneCount() != 3) {
        throw std::invalid_argument("host exchange: the colour twist needs three planes");
    }
    const PostOptions options{opacity, twist == 1, blend == 1};
    VisitDepth(desc->depthCode, [&](auto sample) {
        ExportImage<decltype(sample)>(*result, *source, options, *desc);
    });
}
