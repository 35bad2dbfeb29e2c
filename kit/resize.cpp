#include "kit/resize.h"

#include <algorithm>
#include <cmath>

#include "kit/avx2/resize_avx2.h"
#include "kit/detail/check.h"
#include "kit/detail/path.h"
#include "kit/detail/rows.h"
#include "kit/detail/strips.h"

namespace kit {

// The specification block: this header, then for every destination column and then for every
// destination row the two source indices and their weights (see Axis).
struct ResizeSpec {
    Size src;
    Size dst;
};

namespace {

constexpr int64_t kHeaderBytes = 64;
static_assert(sizeof(ResizeSpec) <= kHeaderBytes, "spec header must fit before the tables");
constexpr int64_t kMinStripRows = 8;

// Where each destination column (or row) samples the source: indices i0, i1 and weights w0, w1,
// n entries each.
struct Axis {
    int32_t* i0;
    int32_t* i1;
    float* w0;
    float* w1;

    Axis(uint8_t* at, int32_t n)
        : i0(reinterpret_cast<int32_t*>(at)),
          i1(i0 + n),
          w0(reinterpret_cast<float*>(i1 + n)),
          w1(w0 + n) {}
    static int64_t Bytes(int32_t n) { return 16 * int64_t{n}; }
};

// The tables follow the header; Init fills them and the filter reads them through the same Axis.
uint8_t* Tables(const ResizeSpec* spec) {
    return const_cast<uint8_t*>(reinterpret_cast<const uint8_t*>(spec)) + kHeaderBytes;
}

Axis Columns(const ResizeSpec* spec) {
    return Axis(Tables(spec), spec->dst.width);
}

Axis Rows(const ResizeSpec* spec) {
    return Axis(Tables(spec) + Axis::Bytes(spec->dst.width), spec->dst.height);
}

// Half-pixel centres: destination index d samples u = (d + 0.5) src / dst - 0.5. Where the second
// pixel has no weight (u whole, or past an edge) both indices name the same pixel, so that a
// non-finite neighbour cannot leak in through a zero weight.
void FillAxis(const Axis& a, int32_t src, int32_t dst) {
    const double scale = static_cast<double>(src) / dst;
    for (int32_t d = 0; d < dst; ++d) {
        const double u = (d + 0.5) * scale - 0.5;
        const double base = std::floor(u);
        const float f = static_cast<float>(u - base);
        const int64_t x0 = static_cast<int64_t>(base);
        a.i0[d] = static_cast<int32_t>(std::clamp<int64_t>(x0, 0, src - 1));
        a.i1[d] =
            f == 0.0f ? a.i0[d] : static_cast<int32_t>(std::clamp<int64_t>(x0 + 1, 0, src - 1));
        a.w1[d] = f;
        a.w0[d] = 1.0f - f;
    }
}

IppStatus CheckSizes(Size src, Size dst) {
    if (src.width < 2 || src.height < 2) return kSizeError;
    if (dst.width < 0 || dst.height < 0) return kSizeError;
    if (dst.width == 0 || dst.height == 0) return kNoOperation;
    return kOk;
}

// A strip's mixed source row, with 16 spare samples that the vector code may load (and ignore)
// past the row's end.
int64_t StripFloats(Size src) {
    return (int64_t{src.width} + 15) / 16 * 16 + 16;
}

struct Kernels {
    void (*columns)(const float*, const float*, float, float, float*, int32_t);
    void (*row)(const float*, const int32_t*, const int32_t*, const float*, const float*, float*,
                int32_t);
};

}  // namespace

namespace baseline {

void ResizeColumns(const float* a, const float* b, float w0, float w1, float* out, int32_t n) {
    for (int32_t x = 0; x < n; ++x)
        out[x] = w0 * a[x] + w1 * b[x];
}

void ResizeRow(const float* t, const int32_t* i0, const int32_t* i1, const float* w0,
               const float* w1, float* out, int32_t n) {
    for (int32_t x = 0; x < n; ++x)
        out[x] = w0[x] * t[i0[x]] + w1[x] * t[i1[x]];
}

}  // namespace baseline

namespace {

// Destination rows span.begin to span.end - 1, each stored `rowBase` rows before its index in
// dst, from source rows stored `srcBase` rows before theirs: every row mixes its two source rows
// into `mixed`, then samples its columns from there.
void MixRows(const float* src, int32_t srcStep, float* dst, int32_t dstStep, const ResizeSpec* spec,
             detail::Span span, float* mixed, int32_t rowBase = 0, int32_t srcBase = 0) {
    const Kernels k = detail::Pick(Kernels{baseline::ResizeColumns, baseline::ResizeRow},
                                   Kernels{avx2::ResizeColumns, avx2::ResizeRow});
    const Axis cols = Columns(spec);
    const Axis rows = Rows(spec);
    for (int32_t y = span.begin; y < span.end; ++y) {
        k.columns(detail::RowAt(src, srcStep, rows.i0[y] - srcBase),
                  detail::RowAt(src, srcStep, rows.i1[y] - srcBase), rows.w0[y], rows.w1[y], mixed,
                  spec->src.width);
        k.row(mixed, cols.i0, cols.i1, cols.w0, cols.w1, detail::RowAt(dst, dstStep, y - rowBase),
              spec->dst.width);
    }
}

}  // namespace

IppStatus ResizeLinearSpecSize(Size srcSize, Size dstSize, int32_t* specBytes) {
    if (specBytes == nullptr) return kNullPointer;
    const IppStatus status = CheckSizes(srcSize, dstSize);
    if (status < kOk) return status;
    const int64_t bytes = kHeaderBytes + Axis::Bytes(dstSize.width) + Axis::Bytes(dstSize.height);
    if (bytes > INT32_MAX) return kSizeError;
    *specBytes = static_cast<int32_t>(bytes);
    return status;
}

IppStatus ResizeLinearInit(Size srcSize, Size dstSize, ResizeSpec* spec) {
    if (spec == nullptr) return kNullPointer;
    const IppStatus status = CheckSizes(srcSize, dstSize);
    if (status < kOk) return status;
    *spec = ResizeSpec{srcSize, dstSize};
    if (status != kOk) return status;
    FillAxis(Columns(spec), srcSize.width, dstSize.width);
    FillAxis(Rows(spec), srcSize.height, dstSize.height);
    return kOk;
}

IppStatus ResizeBufferSize(const ResizeSpec* spec, Size dstSize, int32_t* bufferBytes) {
    if (spec == nullptr || bufferBytes == nullptr) return kNullPointer;
    if (dstSize.width != spec->dst.width || dstSize.height != spec->dst.height) return kSizeError;
    const IppStatus status = CheckSizes(spec->src, dstSize);
    if (status < kOk) return status;
    const int64_t strips = detail::StripCount(dstSize.height, kMinStripRows);
    const int64_t bytes = std::max<int64_t>(1, strips * StripFloats(spec->src) * 4);
    if (bytes > INT32_MAX) return kSizeError;
    *bufferBytes = static_cast<int32_t>(bytes);
    return status;
}

IppStatus ResizeLinear(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size dstSize,
                       const ResizeSpec* spec, uint8_t* buffer) {
    if (src == nullptr || dst == nullptr || spec == nullptr || buffer == nullptr)
        return kNullPointer;
    if (dstSize.width != spec->dst.width || dstSize.height != spec->dst.height) return kSizeError;
    IppStatus status = CheckSizes(spec->src, dstSize);
    if (status == kOk) status = detail::CheckPlanes(spec->src, {detail::Plane(src, srcStep)});
    if (status == kOk) status = detail::CheckPlanes(dstSize, {detail::Plane(dst, dstStep)});
    if (status != kOk) return status;

    const int32_t strips = detail::StripCount(dstSize.height, kMinStripRows);
    ParallelFor(strips, detail::Samples(dstSize.width, dstSize.height), [&](int32_t s) {
        float* mixed = reinterpret_cast<float*>(buffer) + s * StripFloats(spec->src);
        const detail::Span span = detail::StripSpan(s, strips, dstSize.height);
        MixRows(src, srcStep, dst, dstStep, spec, span, mixed);
    });
    return kOk;
}

int64_t ResizeRowFloats(const ResizeSpec* spec) {
    return StripFloats(spec->src);
}

IppStatus ResizeLinearRows(RowBand src, float* dst, int32_t dstStep, const ResizeSpec* spec,
                           int32_t firstRow, int32_t rowCount, float* mixed) {
    if (src.rows == nullptr || dst == nullptr || spec == nullptr || mixed == nullptr)
        return kNullPointer;
    if (firstRow < 0 || rowCount < 0 || int64_t{firstRow} + rowCount > spec->dst.height)
        return kSizeError;
    IppStatus status = CheckSizes(spec->src, spec->dst);
    if (status == kOk) status = detail::CheckPlanes(spec->src, {detail::Plane(src.rows, src.step)});
    if (status != kOk) return status;
    int32_t begin = 0, end = 0;
    ResizeSourceRows(spec, firstRow, rowCount, &begin, &end);
    if (begin < src.firstRow) return kSizeError;  // the band must hold every row read
    const detail::Span span{firstRow, firstRow + rowCount};
    MixRows(src.rows, src.step, dst, dstStep, spec, span, mixed, firstRow, src.firstRow);
    return kOk;
}

IppStatus ResizeSourceRows(const ResizeSpec* spec, int32_t firstRow, int32_t rowCount,
                           int32_t* begin, int32_t* end) {
    if (spec == nullptr || begin == nullptr || end == nullptr) return kNullPointer;
    if (firstRow < 0 || rowCount < 1 || int64_t{firstRow} + rowCount > spec->dst.height)
        return kSizeError;
    const Axis rows = Rows(spec);
    *begin = spec->src.height;
    *end = 0;
    for (int32_t y = firstRow; y < firstRow + rowCount; ++y) {
        *begin = std::min({*begin, rows.i0[y], rows.i1[y]});
        *end = std::max({*end, rows.i0[y] + 1, rows.i1[y] + 1});
    }
    return kOk;
}

}  // namespace kit
