#include "kit/box.h"

#include <algorithm>

#include "kit/detail/check.h"
#include "kit/detail/rows.h"
#include "kit/detail/strips.h"
#include "kit/parallel.h"

namespace kit {
namespace {

int64_t RoundUp16(int64_t n) {
    return (n + 15) / 16 * 16;
}

// Reach of the window before and after the anchor along one axis.
struct Reach {
    int32_t before;
    int32_t after;
    explicit Reach(int32_t side) : before((side - 1) / 2), after(side - 1 - (side - 1) / 2) {}
};

// A band restarts its column sums from scratch, so bands start where the region and mask put
// them and no split among threads changes a bit. Bands are long against the window, so that the
// restart costs little.
int32_t BandRows(Size roi, Size mask) {
    return static_cast<int32_t>(
        std::min<int64_t>(roi.height, std::max<int64_t>(64, 4 * int64_t{mask.height})));
}

// Each slot of the buffer serves the bands one thread takes: two padded rows (the row entering
// the window and the row leaving it) and the column sums over the padded width.
struct Layout {
    int32_t bands;
    int32_t slots;
    int64_t paddedFloats;
    int64_t slotBytes;

    Layout(Size roi, Size mask) {
        const int32_t bandRows = BandRows(roi, mask);
        bands = (roi.height + bandRows - 1) / bandRows;
        slots = std::min(detail::ProcessorCount(), bands);
        paddedFloats = RoundUp16(int64_t{roi.width} + mask.width - 1);
        slotBytes = 2 * paddedFloats * 4 + paddedFloats * 8;
    }
    int64_t Bytes() const { return slots * slotBytes; }
};

struct Slot {
    float* entering;
    float* leaving;
    double* sums;

    Slot(const Layout& l, uint8_t* buffer, int32_t slot) {
        uint8_t* base = buffer + slot * l.slotBytes;
        entering = reinterpret_cast<float*>(base);
        leaving = entering + l.paddedFloats;
        sums = reinterpret_cast<double*>(leaving + l.paddedFloats);
    }
};

struct Box {
    const float* src;
    int32_t srcStep;
    float* dst;
    int32_t dstStep;
    Size roi;
    Size mask;
    BoxBorder border;
    float value;
    Layout layout;
    uint8_t* buffer;
};

// The source row that stands for row y (which may lie outside the region); null for a row of the
// constant border.
const float* SourceRow(const Box& b, int32_t y) {
    const int32_t h = b.roi.height;
    if (y >= 0 && y < h) return detail::RowAt(b.src, b.srcStep, y);
    switch (b.border) {
        case BoxBorder::Constant:
            return nullptr;
        case BoxBorder::Replicate:
            return detail::RowAt(b.src, b.srcStep, std::clamp(y, 0, h - 1));
        case BoxBorder::Mirror:
            return detail::RowAt(b.src, b.srcStep, y < 0 ? -y : 2 * (h - 1) - y);
        default:
            return detail::RowAt(b.src, b.srcStep, y);
    }
}

// Row y with the samples the window reaches beyond both edges, as `reach.before` + width +
// `reach.after` samples from the returned pointer. The in-memory border needs no copy.
const float* PaddedRow(const Box& b, int32_t y, float* area) {
    const Reach reach(b.mask.width);
    const int32_t w = b.roi.width;
    const float* row = SourceRow(b, y);
    if (b.border == BoxBorder::InMemory) return row - reach.before;
    if (row == nullptr) {
        std::fill(area, area + reach.before + w + reach.after, b.value);
        return area;
    }
    std::copy(row, row + w, area + reach.before);
    for (int32_t k = 1; k <= reach.before; ++k) {
        area[reach.before - k] = b.border == BoxBorder::Constant    ? b.value
                                 : b.border == BoxBorder::Replicate ? row[0]
                                                                    : row[k];
    }
    for (int32_t k = 1; k <= reach.after; ++k) {
        area[reach.before + w - 1 + k] = b.border == BoxBorder::Constant    ? b.value
                                         : b.border == BoxBorder::Replicate ? row[w - 1]
                                                                            : row[w - 1 - k];
    }
    return area;
}

// The column sums gain row y, over the padded width.
void AddRow(const Box& b, const Slot& s, int32_t y) {
    const float* p = PaddedRow(b, y, s.entering);
    const int32_t n = b.roi.width + b.mask.width - 1;
    for (int32_t x = 0; x < n; ++x)
        s.sums[x] += p[x];
}

// Moves the column sums down one row: the row entering the window is added and the row leaving
// it subtracted, column by column (no chain from column to column, so this vectorises).
void SlideDown(const Box& b, const Slot& s, int32_t entering, int32_t leaving) {
    const float* in = PaddedRow(b, entering, s.entering);
    const float* out = PaddedRow(b, leaving, s.leaving);
    const int32_t n = b.roi.width + b.mask.width - 1;
    for (int32_t x = 0; x < n; ++x)
        s.sums[x] = (s.sums[x] + in[x]) - out[x];
}

// The window sums slide along the column sums in four segments of the row at once: each
// segment's running sum is a serial chain, and four of them overlap in time. The segments start
// where the width puts them, so the bits never depend on threads. Means are sums times the
// reciprocal of the window's count.
void WriteMeans(const Box& b, const Slot& s, int32_t y) {
    constexpr int32_t kChains = 4;
    const double scale = 1.0 / (static_cast<double>(b.mask.width) * b.mask.height);
    const int32_t w = b.roi.width;
    const int32_t n = b.mask.width;
    const double* c = s.sums;
    float* row = detail::RowAt(b.dst, b.dstStep, y);
    const int32_t segment = (w + kChains - 1) / kChains;
    int32_t begin[kChains];
    int32_t length[kChains];
    double run[kChains];
    for (int32_t k = 0; k < kChains; ++k) {
        begin[k] = std::min(w, k * segment);
        length[k] = std::min(segment, w - begin[k]);
        run[k] = 0.0;
        for (int32_t i = 0; i < n && length[k] > 0; ++i)
            run[k] += c[begin[k] + i];
        if (length[k] > 0) row[begin[k]] = static_cast<float>(run[k] * scale);
    }
    auto step = [&](int32_t k, int32_t i) {
        const int32_t x = begin[k] + i;
        run[k] = (run[k] + c[x + n - 1]) - c[x - 1];
        row[x] = static_cast<float>(run[k] * scale);
    };
    // Every segment is as long as the last one; only the others go on after it.
    for (int32_t i = 1; i < length[kChains - 1]; ++i)
        for (int32_t k = 0; k < kChains; ++k)
            step(k, i);
    for (int32_t i = std::max(1, length[kChains - 1]); i < segment; ++i)
        for (int32_t k = 0; k < kChains; ++k)
            if (i < length[k]) step(k, i);
}

void FilterBand(const Box& b, const Slot& s, int32_t band) {
    const int32_t bandRows = BandRows(b.roi, b.mask);
    const int32_t y0 = band * bandRows;
    const int32_t y1 = std::min(b.roi.height, y0 + bandRows);
    const Reach reach(b.mask.height);
    std::fill(s.sums, s.sums + b.roi.width + b.mask.width - 1, 0.0);
    for (int32_t y = y0 - reach.before; y <= y0 + reach.after; ++y)
        AddRow(b, s, y);
    for (int32_t y = y0; y < y1; ++y) {
        WriteMeans(b, s, y);
        if (y + 1 < y1) SlideDown(b, s, y + 1 + reach.after, y - reach.before);
    }
}

IppStatus CheckMask(Size roi, Size mask) {
    if (roi.width < 1 || roi.height < 1) return kSizeError;
    if (mask.width < 1 || mask.height < 1) return kMaskSizeError;
    return kOk;
}

bool MirrorFits(Size roi, Size mask) {
    const Reach across(mask.width);
    const Reach down(mask.height);
    return std::max(across.before, across.after) < roi.width &&
           std::max(down.before, down.after) < roi.height;
}

}  // namespace

IppStatus BoxFilterBufferSize(Size roi, Size maskSize, int32_t* bufferBytes) {
    if (bufferBytes == nullptr) return kNullPointer;
    const IppStatus status = CheckMask(roi, maskSize);
    if (status != kOk) return status;
    const int64_t bytes = Layout(roi, maskSize).Bytes();
    if (bytes > INT32_MAX) return kSizeError;
    *bufferBytes = static_cast<int32_t>(bytes);
    return kOk;
}

IppStatus BoxFilter(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size roi,
                    Size maskSize, BoxBorder border, const float* borderValue, uint8_t* buffer) {
    IppStatus status =
        detail::CheckPlanes(roi, {detail::Plane(src, srcStep), detail::Plane(dst, dstStep)});
    if (status != kOk) return status;
    if (buffer == nullptr) return kNullPointer;
    if ((status = CheckMask(roi, maskSize)) != kOk) return status;
    if (border < BoxBorder::Constant || border > BoxBorder::Mirror || src == dst)
        return kBadArgument;
    if (border == BoxBorder::Constant && borderValue == nullptr) return kNullPointer;
    if (border == BoxBorder::Mirror && !MirrorFits(roi, maskSize)) return kSizeError;
    const Box b{src,
                srcStep,
                dst,
                dstStep,
                roi,
                maskSize,
                border,
                border == BoxBorder::Constant ? *borderValue : 0.0f,
                Layout(roi, maskSize),
                buffer};
    const int32_t slots = b.layout.slots;
    ParallelFor(slots, detail::Samples(roi.width, roi.height), [&](int32_t slot) {
        const Slot s(b.layout, buffer, slot);
        for (int32_t band = slot; band < b.layout.bands; band += slots)
            FilterBand(b, s, band);
    });
    return kOk;
}

}  // namespace kit
