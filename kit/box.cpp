#include "kit/box.h"

#include <algorithm>
#include <climits>
#include <cmath>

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
// the window and the row leaving it), the column sums over the padded width, and for each row of
// the window whether it holds an outsized sample (a ring indexed by the row).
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
        slotBytes = 2 * paddedFloats * 4 + paddedFloats * 8 + RoundUp16(mask.height);
    }
    int64_t Bytes() const { return slots * slotBytes; }
};

struct Slot {
    float* entering;
    float* leaving;
    double* sums;
    uint8_t* outsized;

    Slot(const Layout& l, uint8_t* buffer, int32_t slot) {
        uint8_t* base = buffer + slot * l.slotBytes;
        entering = reinterpret_cast<float*>(base);
        leaving = entering + l.paddedFloats;
        sums = reinterpret_cast<double*>(leaving + l.paddedFloats);
        outsized = reinterpret_cast<uint8_t*>(sums + l.paddedFloats);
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

// Where index i of an axis of n samples reads under the border rule; kOutside for the constant
// border beyond an edge. The in-memory border reads beyond the edge as the memory stands.
constexpr int32_t kOutside = INT32_MIN;

int32_t Fold(int32_t i, int32_t n, BoxBorder border) {
    if (i >= 0 && i < n) return i;
    switch (border) {
        case BoxBorder::Constant:
            return kOutside;
        case BoxBorder::Replicate:
            return std::clamp(i, 0, n - 1);
        case BoxBorder::Mirror:
            return i < 0 ? -i : 2 * (n - 1) - i;
        default:
            return i;
    }
}

// The source row that stands for row y (which may lie outside the region); null for a row of the
// constant border.
const float* SourceRow(const Box& b, int32_t y) {
    const int32_t row = Fold(y, b.roi.height, b.border);
    return row == kOutside ? nullptr : detail::RowAt(b.src, b.srcStep, row);
}

// Sample i of a source row under the border rule along the row.
float RowSample(const Box& b, const float* row, int32_t i) {
    const int32_t x = Fold(i, b.roi.width, b.border);
    return x == kOutside ? b.value : row[x];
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

// Sample x of the padded row y, as PaddedRow would place it.
float PaddedSample(const Box& b, int32_t y, int32_t x) {
    const float* row = SourceRow(b, y);
    return row == nullptr ? b.value : RowSample(b, row, x - Reach(b.mask.width).before);
}

// A running sum never loses a NaN or an infinity it once took in, and a sample beyond this
// magnitude swallows the ordinary ones added beside it (2^24 lies far above every pixel range the
// module sees). A sum that such a sample leaves is therefore formed again from its window, so the
// sample changes no mean whose window does not hold it; ordinary samples keep the running sums.
constexpr float kOrdinaryLimit = 16777216.0f;

template <class T>
bool Outsized(T v, T limit) {
    return !(std::fabs(v) <= limit);
}

// Whether padded row y holds an outsized sample, kept while the row is in the window.
uint8_t& RowOutsized(const Box& b, const Slot& s, int32_t y) {
    const int64_t h = b.mask.height;
    return s.outsized[(y % h + h) % h];
}

// The column sums gain row y, over the padded width; true when the row holds an outsized sample.
bool AddRow(const Box& b, const Slot& s, int32_t y) {
    const float* p = PaddedRow(b, y, s.entering);
    const int32_t n = b.roi.width + b.mask.width - 1;
    int32_t outsized = 0;
    for (int32_t x = 0; x < n; ++x) {
        s.sums[x] += p[x];
        outsized += Outsized(p[x], kOrdinaryLimit);
    }
    RowOutsized(b, s, y) = outsized > 0;
    return outsized > 0;
}

// Column x of the rows top to bottom, summed in the order in which a band starts its sums.
double ColumnSum(const Box& b, int32_t x, int32_t top, int32_t bottom) {
    double sum = 0.0;
    for (int32_t y = top; y <= bottom; ++y)
        sum += PaddedSample(b, y, x);
    return sum;
}

// Moves the column sums down one row: the row entering the window is added and the row leaving
// it subtracted, column by column (no chain from column to column, so this vectorises). Columns
// that an outsized sample leaves are summed again over the rows now in the window. Returns the
// change in the number of rows in the window that hold an outsized sample.
int32_t SlideDown(const Box& b, const Slot& s, int32_t entering, int32_t leaving) {
    const float* in = PaddedRow(b, entering, s.entering);
    const float* out = PaddedRow(b, leaving, s.leaving);
    const int32_t n = b.roi.width + b.mask.width - 1;
    int32_t gained = 0;
    for (int32_t x = 0; x < n; ++x) {
        s.sums[x] = (s.sums[x] + in[x]) - out[x];
        gained += Outsized(in[x], kOrdinaryLimit);
    }
    const bool lost = RowOutsized(b, s, leaving);
    if (lost) {
        for (int32_t x = 0; x < n; ++x)
            if (Outsized(out[x], kOrdinaryLimit))
                s.sums[x] = ColumnSum(b, x, leaving + 1, entering);
    }
    RowOutsized(b, s, entering) = gained > 0;
    return (gained > 0) - lost;
}

// The sum of n column sums from c, in the order in which a row starts its runs.
double WindowSum(const double* c, int32_t n) {
    double sum = 0.0;
    for (int32_t i = 0; i < n; ++i)
        sum += c[i];
    return sum;
}

// The window sums slide along the column sums in four segments of the row at once: each
// segment's running sum is a serial chain, and four of them overlap in time. The segments start
// where the width puts them, so the bits never depend on threads. Means are sums times the
// reciprocal of the window's count. While the window's rows hold an outsized sample (`kGuarded`),
// a run that an outsized column sum leaves (one beyond what ordinary samples add up to) is summed
// again over its window.
template <bool kGuarded>
void WriteMeans(const Box& b, const Slot& s, int32_t y) {
    constexpr int32_t kChains = 4;
    const double scale = 1.0 / (static_cast<double>(b.mask.width) * b.mask.height);
    const double limit = static_cast<double>(kOrdinaryLimit) * b.mask.height;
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
        run[k] = length[k] > 0 ? WindowSum(c + begin[k], n) : 0.0;
        if (length[k] > 0) row[begin[k]] = static_cast<float>(run[k] * scale);
    }
    auto step = [&](int32_t k, int32_t i) {
        const int32_t x = begin[k] + i;
        if (kGuarded && Outsized(c[x - 1], limit)) {
            run[k] = WindowSum(c + x, n);
        } else {
            run[k] = (run[k] + c[x + n - 1]) - c[x - 1];
        }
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
    int32_t outsizedRows = 0;
    for (int32_t y = y0 - reach.before; y <= y0 + reach.after; ++y)
        outsizedRows += AddRow(b, s, y);
    for (int32_t y = y0; y < y1; ++y) {
        if (outsizedRows > 0) {
            WriteMeans<true>(b, s, y);
        } else {
            WriteMeans<false>(b, s, y);
        }
        if (y + 1 < y1) outsizedRows += SlideDown(b, s, y + 1 + reach.after, y - reach.before);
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
