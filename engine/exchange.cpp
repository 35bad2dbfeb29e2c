/*
 * Moves pixels between the host's interleaved buffer and planar float images. Both directions
 * validate first, cut the image with StripsOf and hand runs of slices to ForEachUnit. On the way
 * out each slice is twisted, blended and scaled in place just before it is written, so Post uses
 * up the samples it is given.
 */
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
    // The twist precedes the blend because the source is mixed in as it stands, without a twist of
    // its own.
    if (options.twist) result.ColorTwist(YCbCrToRgbMatrix);
    if (options.blend && options.opacity < 1.0f) {  // a NaN opacity does not blend
        // Only a blend clamps. With r = 1.2, s = 0.5 and opacity 0.75 the result is 1.0 * 0.75 +
        // 0.5 * 0.25 = 0.875, and the source is left holding 0.125.
        result.Clamp(1.0f);
        result.MulC(options.opacity);
        source.MulC(1.0f - options.opacity);
        result.Add(source);
    }
    // Scaling comes last, since the clamp and the blend work in 0..1.
    if constexpr (Depth<T>::scale != 1.0f) result.MulC(Depth<T>::scale);
}

template <class T>
void ExportSlices(KeImage& result, KeImage& source, const PostOptions& options,
                  const HostImageDesc& desc, const StripGeometry& geometry, const SliceRun& run) {
    const int32_t s = run.strip;
    const KeSize stripSize{source.Width(), geometry.stripRows};
    KeImage resultStrip;
    resultStrip.Strip(result, stripSize, s, geometry.strips, 0);
    KeImage sourceStrip;
    sourceStrip.Strip(source, stripSize, s, geometry.strips, 0);
    const int32_t slices = SliceCount(sourceStrip.Height());
    // Each run derives its own start, so runs can finish in any order. With 40-row strips and
    // 10-row slices, strip 2 from slice 3 starts at row 2 * 40 + 3 * 10 = 110.
    const int64_t firstRow = int64_t{s} * geometry.stripRows + int64_t{run.firstSlice} * kSliceRows;
    uint8_t* write = desc.outputData + HostRowOffset(firstRow, desc.outputRowBytes);
    // One scratch set serves all slices of the run in turn; being local, it is never shared
    // between threads.
    ScratchPlanes<T> scratch(source.Width(), kSliceRows);
    for (int32_t j = run.firstSlice; j < run.firstSlice + run.slices; ++j) {
        const KeSize sliceSize{source.Width(), kSliceRows};
        KeImage resultSlice;
        resultSlice.Strip(resultStrip, sliceSize, j, slices, 0);
        KeImage sourceSlice;
        sourceSlice.Strip(sourceStrip, sliceSize, j, slices, 0);
        PrepareSlice<T>(resultSlice, sourceSlice, options);
        Depth<T>::exportTile(resultSlice, scratch.planes, scratch.steps, write,
                             desc.outputRowBytes);
        // Advances by the slice's actual height, so one shorter than kSliceRows moves the pointer
        // only past its own rows.
        write += HostRowOffset(resultSlice.Height(), desc.outputRowBytes);
    }
}

// The exchange's work: small images are exchanged on the calling thread. Larger ones share runs
// of slices among all threads: the strips and slices stay those of the geometry, only more
// threads than strips take part.
int64_t Samples(const KeImage& image) {
    // Widening the first factor keeps the product in 64 bits: 40000 x 30000 x 3 is 3.6 billion,
    // beyond int32_t.
    return int64_t{image.Width()} * image.Height() * image.PlaneCount();
}

template <class T>
void ExportImage(KeImage& result, KeImage& source, const PostOptions& options,
                 const HostImageDesc& desc) {
    const StripGeometry geometry = StripsOf(source.Height());
    const int32_t rows = source.Height();
    ForEachUnit(
        RunCount(rows, geometry),
        [&](int32_t u) {
            ExportSlices<T>(result, source, options, desc, geometry, RunAt(rows, geometry, u));
        },
        Samples(source));
}

}  // namespace

void Pre(KeImage* image, int32_t, const HostImageDesc* desc) {
    CheckExchange(image->PlaneCount(), desc->depthCode);
    const StripGeometry geometry = StripsOf(image->Height());
    const int32_t rows = image->Height();
    ForEachUnit(
        RunCount(rows, geometry),
        [&](int32_t u) {
            ImportSlices(*image, nullptr, *desc, geometry, RunAt(rows, geometry, u));
        },
        Samples(*image));
}

// Result and source are cut with one geometry, so they must match; the twist reads three
// planes.
void Post(KeImage* result, KeImage* source, float opacity, uint8_t twist, const HostImageDesc* desc,
          uint8_t blend) {
    CheckExchange(result->PlaneCount(), desc->depthCode);
    // Shape errors must surface here, before the parallel work starts changing samples.
    if (source->PlaneCount() != result->PlaneCount() || source->Width() != result->Width() ||
        source->Height() != result->Height()) {
        throw std::invalid_argument("host exchange: result and source differ in shape");
    }
    if (twist == 1 && result->PlaneCount() != 3) {
        throw std::invalid_argument("host exchange: the colour twist needs three planes");
    }
    const PostOptions options{opacity, twist == 1, blend == 1};
    // Turns the run-time depth code into a type: only the type of `sample` is used, not its value.
    VisitDepth(desc->depthCode, [&](auto sample) {
        ExportImage<decltype(sample)>(*result, *source, options, *desc);
    });
}
