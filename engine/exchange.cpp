#include "engine/exchange.h"

#include <stdexcept>

#include "engine/parallel_strips.h"
#include "engine/strip_geometry.h"
#include "engine/tiles.h"
#include "engine/ycbcr_matrix.h"
#include "kit/alloc.h"

namespace {

// The scratch allocator, the callbacks and the float scale of one host sample type.
template <auto allocFn, auto importFn, auto exportFn, int32_t range>
struct DepthOps {
    static constexpr auto alloc = allocFn;
    static constexpr auto import = importFn;
    static constexpr auto exportTile = exportFn;
    static constexpr float scale = static_cast<float>(range);
};

template <class T>
struct Depth;
template <>
struct Depth<uint8_t> : DepthOps<AllocTemp8, ImportTile8, ExportTile8, 255> {};
template <>
struct Depth<uint16_t> : DepthOps<AllocTemp16, ImportTile16, ExportTile16, 32768> {};
// Float samples are exchanged unscaled.
template <>
struct Depth<float> : DepthOps<AllocTemp32, ImportTile32, ExportTile32, 1> {};

// The three scratch planes of a strip, one slice high, released when the strip ends.
template <class T>
class StripScratch {
  public:
    explicit StripScratch(int32_t width) {
        for (int32_t k = 0; k < 3; ++k) {
            planes.plane[k] = Depth<T>::alloc(width, kSliceRows, &steps[k]);
        }
        if (!planes.plane[0] || !planes.plane[1] || !planes.plane[2]) {
            Release();
            throw NO_MEMORY_ERROR();
        }
    }
    ~StripScratch() { Release(); }
    StripScratch(const StripScratch&) = delete;
    StripScratch& operator=(const StripScratch&) = delete;

    TilePlanes<T> planes{};
    int32_t steps[3] = {};

  private:
    void Release() {
        for (T* plane : planes.plane)
            kit::Free(plane);
    }
};

// Bytes from the first host row to the first row of strip s; may exceed 2^31.
int64_t StripOffset(int32_t s, const StripGeometry& geometry, int32_t rowBytes) {
    return static_cast<int64_t>(s) * geometry.stripRows * rowBytes;
}

// Refuses what the exchange has no conversion for, before any sample is touched.
void CheckExchange(const KeImage& image, int32_t depthCode) {
    if (depthCode != Depth8 && depthCode != Depth16 && depthCode != Depth32) {
        throw std::invalid_argument("host exchange: unknown depth code");
    }
    if (image.PlaneCount() != 1 && image.PlaneCount() != 3) {
        throw std::invalid_argument("host exchange: images of 1 or 3 planes only");
    }
}

int64_t Samples(const KeImage& image) {
    return int64_t{image.Width()} * image.Height() * image.PlaneCount();
}

template <class T>
void ImportStrip(KeImage& image, const HostImageDesc& desc, const StripGeometry& geometry,
                 int32_t s) {
    KeImage strip;
    strip.Strip(image, KeSize{image.Width(), geometry.stripRows}, s, geometry.strips, 0);
    const int32_t slices = SliceCount(strip.Height());
    const uint8_t* read = desc.inputData + StripOffset(s, geometry, desc.inputRowBytes);
    StripScratch<T> scratch(image.Width());
    for (int32_t j = 0; j < slices; ++j) {
        KeImage slice;
        slice.Strip(strip, KeSize{image.Width(), kSliceRows}, j, slices, 0);
        Depth<T>::import(slice, scratch.planes, scratch.steps, read, desc.inputRowBytes);
        if constexpr (Depth<T>::scale != 1.0f) slice.DivC(Depth<T>::scale);
        read += static_cast<int64_t>(slice.Height()) * desc.inputRowBytes;
    }
}

template <class T>
void ImportImage(KeImage& image, const HostImageDesc& desc) {
    const StripGeometry geometry = StripsOf(image.Height());
    ForEachStrip(
        geometry.strips, [&](int32_t s) { ImportStrip<T>(image, desc, geometry, s); },
        Samples(image));
}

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
    uint8_t* write = desc.outputData + StripOffset(s, geometry, desc.outputRowBytes);
    StripScratch<T> scratch(source.Width());
    for (int32_t j = 0; j < slices; ++j) {
        const KeSize sliceSize{source.Width(), kSliceRows};
        KeImage resultSlice;
        resultSlice.Strip(resultStrip, sliceSize, j, slices, 0);
        KeImage sourceSlice;
        sourceSlice.Strip(sourceStrip, sliceSize, j, slices, 0);
        PrepareSlice<T>(resultSlice, sourceSlice, options);
        Depth<T>::exportTile(resultSlice, scratch.planes, scratch.steps, write,
                             desc.outputRowBytes);
        write += static_cast<int64_t>(resultSlice.Height()) * desc.outputRowBytes;
    }
}

template <class T>
void ExportImage(KeImage& result, KeImage& source, const PostOptions& options,
                 const HostImageDesc& desc) {
    const StripGeometry geometry = StripsOf(source.Height());
    ForEachStrip(
        geometry.strips,
        [&](int32_t s) { ExportStrip<T>(result, source, options, desc, geometry, s); },
        Samples(source));
}

}  // namespace

void Pre(KeImage* image, int32_t, const HostImageDesc* desc) {
    CheckExchange(*image, desc->depthCode);
    switch (desc->depthCode) {
        case Depth8:
            return ImportImage<uint8_t>(*image, *desc);
        case Depth16:
            return ImportImage<uint16_t>(*image, *desc);
        default:
            return ImportImage<float>(*image, *desc);
    }
}

// Result and source are cut with one geometry, so they must match; the twist reads three
// planes.
void Post(KeImage* result, KeImage* source, float opacity, uint8_t twist, const HostImageDesc* desc,
          uint8_t blend) {
    CheckExchange(*result, desc->depthCode);
    if (source->PlaneCount() != result->PlaneCount() || source->Width() != result->Width() ||
        source->Height() != result->Height()) {
        throw std::invalid_argument("host exchange: result and source differ in shape");
    }
    if (twist == 1 && result->PlaneCount() != 3) {
        throw std::invalid_argument("host exchange: the colour twist needs three planes");
    }
    const PostOptions options{opacity, twist == 1, blend == 1};
    switch (desc->depthCode) {
        case Depth8:
            return ExportImage<uint8_t>(*result, *source, options, *desc);
        case Depth16:
            return ExportImage<uint16_t>(*result, *source, options, *desc);
        default:
            return ExportImage<float>(*result, *source, options, *desc);
    }
}
