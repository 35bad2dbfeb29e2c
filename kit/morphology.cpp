#include "kit/morphology.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "kit/alloc.h"
#include "kit/avx2/morphology_avx2.h"
#include "kit/detail/check.h"
#include "kit/detail/path.h"
#include "kit/detail/rows.h"
#include "kit/detail/strips.h"

namespace kit {

// The specification block: this header, then the mask bytes at kMaskOffset.
struct MorphologySpec {
    int32_t width;
    Size mask;
    Point anchor;
    bool full;  // every mask byte is non-zero: the separable path applies
};

namespace {

constexpr int64_t kMaskOffset = 64;
static_assert(sizeof(MorphologySpec) <= kMaskOffset, "spec header must fit before the mask");

// Column tiles are whole cache lines wide, so that no two threads write the same line.
constexpr int64_t kTileAlign = 16;

struct Kernels {
    void (*rows)(const float*, const float*, float*, int32_t);
    void (*runs)(float*, int32_t, float*, int32_t);
    float identity;  // the extreme of an empty neighbourhood
};

int64_t RoundUp(int64_t n, int64_t to) {
    return (n + to - 1) / to * to;
}

// The separable path works on column tiles that run down the whole plane. Each tile owns an
// extended source row (the tile plus the samples its row windows reach), the row pass result,
// the running window extreme down the columns and the extreme of the rows past the last output.
struct TileLayout {
    int32_t tileWidth;
    int32_t tiles;
    int64_t extFloats;
    int64_t rowFloats;
    int64_t tileBytes;

    TileLayout(int32_t width, Size mask, bool replicate) {
        const int32_t parts = detail::StripCount(width, kTileAlign);
        tileWidth = static_cast<int32_t>(RoundUp((int64_t{width} + parts - 1) / parts, kTileAlign));
        tiles = static_cast<int32_t>((int64_t{width} + tileWidth - 1) / tileWidth);
        // With a replicated border a row window beyond the plane only sees edge samples: it
        // never needs to reach more than width - 1 samples past either edge.
        const int64_t whole = int64_t{mask.width} - 1;
        const int64_t reach =
            replicate ? std::min<int64_t>(whole, 2 * (int64_t{width} - 1)) : whole;
        extFloats = RoundUp(tileWidth + reach, kTileAlign);
        rowFloats = tileWidth;
        tileBytes = (extFloats + 3 * rowFloats) * 4;
    }
    int64_t Bytes() const { return tiles * tileBytes; }
};

IppStatus CheckMask(Size mask) {
    if (mask.width < 1 || mask.height < 1) return kMaskSizeError;
    if (int64_t{mask.width} * mask.height > INT32_MAX) return kMaskSizeError;
    return kOk;
}

IppStatus CheckSizes(int32_t width, Size mask) {
    if (width < 1) return kSizeError;
    return CheckMask(mask);
}

IppStatus CheckPlanes(const float* src, int32_t srcStep, const float* dst, int32_t dstStep,
                      Size roi) {
    return detail::CheckPlanes(roi, {detail::Plane(src, srcStep), detail::Plane(dst, dstStep)});
}

IppStatus CheckAnchor(Size mask, Point anchor) {
    if (anchor.x < 0 || anchor.y < 0 || anchor.x >= mask.width || anchor.y >= mask.height)
        return kAnchorError;
    return kOk;
}

// Every mask byte is non-zero: the separable path applies.
bool Full(const uint8_t* mask, Size size) {
    const int64_t bytes = int64_t{size.width} * size.height;
    return std::all_of(mask, mask + bytes, [](uint8_t b) { return b != 0; });
}

const uint8_t* MaskBytes(const MorphologySpec* spec) {
    return reinterpret_cast<const uint8_t*>(spec) + kMaskOffset;
}

uint8_t* MaskBytes(MorphologySpec* spec) {
    return reinterpret_cast<uint8_t*>(spec) + kMaskOffset;
}

// One call's planes and extremes.
struct Planes {
    const float* src;
    int32_t srcStep;
    float* dst;
    int32_t dstStep;
    Size roi;
    Kernels kernels;
    bool replicate;  // else the samples around the region are read from memory

    const float* SrcRow(int32_t y) const { return detail::RowAt(src, srcStep, y); }
    float* DstRow(int32_t y) const { return detail::RowAt(dst, dstStep, y); }
};

// The separable extreme over a full rectangle. The row pass takes runs of the
// window width by doubling; the column pass is van Herk / Gil-Werman: the rows are cut into
// segments of the window height, and every window is the union of a segment's tail (suffix
// extreme) and the next segment's head (running prefix extreme). The suffix extremes are kept in
// the destination rows they will be combined into, so no storage grows with the window.
class SeparableTile {
  public:
    SeparableTile(const Planes& p, const TileLayout& l, Size mask, Point anchor, uint8_t* buffer,
                  int32_t tile)
        : p(p), x0(tile * l.tileWidth), n(std::min(l.tileWidth, p.roi.width - x0)) {
        const int32_t w = p.roi.width;
        const int32_t h = p.roi.height;
        left = anchor.x;
        right = mask.width - 1 - anchor.x;
        up = anchor.y;
        down = mask.height - 1 - anchor.y;
        if (p.replicate) {
            // A window reaching past the edge by more than the plane only adds edge samples.
            left = std::min(left, w - 1);
            right = std::min(right, w - 1);
            up = std::min(up, h - 1);
            down = std::min(down, h - 1);
        }
        float* base = reinterpret_cast<float*>(buffer + tile * l.tileBytes);
        ext = base;
        current = ext + l.extFloats;
        head = current + l.rowFloats;
        tail = head + l.rowFloats;
    }

    // Source row j (from -up to the last row any window reaches) in turn: its row pass is
    // stored in output row j + up, where its suffix extreme will be combined, or folded into the
    // tail past the last output; at the end of a segment its stored rows become suffix extremes;
    // then output row j - down takes the extreme of the suffix of its window's first row and of
    // the running head that ends at row j.
    void Run() {
        const int32_t h = p.roi.height;
        const int32_t segment = up + down + 1;
        const int32_t last = h - 1 + down;
        int32_t passed = INT32_MIN;  // the source row whose row pass is in `current`
        int32_t segmentStart = -up;
        bool tailSet = false;
        for (int32_t j = -up; j <= last; ++j) {
            const int32_t row = p.replicate ? std::clamp(j, 0, h - 1) : j;
            if (row != passed) RowPass(row);
            passed = row;
            Prefetch(j);
            const bool starts = (j + up) % segment == 0;
            if (starts) segmentStart = j;
            Accumulate(head, starts);
            if (j + up <= h - 1) {
                std::memcpy(Out(j + up), current, n * 4);
            } else {
                Accumulate(tail, !tailSet);
                tailSet = true;
            }
            if ((j + up) % segment == segment - 1 || j == last) {
                SuffixExtremes(segmentStart, j, tailSet);
                tailSet = false;
            }
            if (j - down >= 0) p.kernels.rows(Out(j - down), head, Out(j - down), n);
        }
    }

  private:
    float* Out(int32_t y) const { return p.DstRow(y) + x0; }

    // A tile's part of a row is a few cache lines in a page of its own, where the hardware
    // prefetchers do not follow from row to row: ask for the rows a few steps ahead.
    void Prefetch(int32_t j) const {
        constexpr int32_t kAhead = 4;
        const int32_t srcRow = j + kAhead;
        const int32_t dstRow = j + up + kAhead;
        if (srcRow >= 0 && srcRow < p.roi.height) {
            const float* row = p.SrcRow(srcRow);
            const int32_t to = std::min(p.roi.width, x0 + n + right);
            for (int32_t x = std::max(0, x0 - left); x < to; x += 16)
                __builtin_prefetch(row + x, 0);
        }
        if (dstRow < p.roi.height) {
            for (int32_t x = 0; x < n; x += 16)
                __builtin_prefetch(Out(dstRow) + x, 1);
        }
    }

    // Row extreme of source row y over this tile's columns into `current`.
    void RowPass(int32_t y) {
        const float* row = p.SrcRow(y);
        const int32_t w = p.roi.width;
        const int32_t from = x0 - left;
        const int32_t to = x0 + n + right;  // exclusive
        const int32_t inFrom = p.replicate ? std::max(from, 0) : from;
        const int32_t inTo = p.replicate ? std::min(to, w) : to;
        std::fill(ext, ext + (inFrom - from), row[0]);
        std::memcpy(ext + (inFrom - from), row + inFrom, (inTo - inFrom) * 4);
        std::fill(ext + (inTo - from), ext + (to - from), row[w - 1]);
        p.kernels.runs(ext, left + right + 1, current, n);
    }

    // acc = current when starting, else extreme(acc, current).
    void Accumulate(float* acc, bool start) {
        if (start) {
            std::memcpy(acc, current, n * 4);
        } else {
            p.kernels.rows(acc, current, acc, n);
        }
    }

    // Turns the stored rows of segment [from, to] into suffix extremes, the rows past the last
    // output (folded into `tail`) included.
    void SuffixExtremes(int32_t from, int32_t to, bool tailSet) {
        const float* next = tailSet ? tail : nullptr;
        for (int32_t i = std::min(to, p.roi.height - 1 - up); i >= from; --i) {
            float* stored = Out(i + up);
            if (next != nullptr) p.kernels.rows(stored, next, stored, n);
            next = stored;
        }
    }

    const Planes& p;
    int32_t x0;
    int32_t n;
    int32_t left;
    int32_t right;
    int32_t up;
    int32_t down;
    float* ext;
    float* current;
    float* head;
    float* tail;
};

void Separable(const Planes& p, Size mask, Point anchor, uint8_t* buffer) {
    const TileLayout layout(p.roi.width, mask, p.replicate);
    ParallelFor(layout.tiles, detail::Samples(p.roi.width, p.roi.height),
                [&](int32_t t) { SeparableTile(p, layout, mask, anchor, buffer, t).Run(); });
}

// Any mask, one offset at a time. With a replicated border, the columns whose offset reaches
// past an edge take the edge sample; in memory, every offset reads where it points.
void GeneralRow(const Planes& p, const uint8_t* mask, Size size, Point anchor, int32_t y) {
    const int32_t w = p.roi.width;
    float* out = p.DstRow(y);
    std::fill(out, out + w, p.kernels.identity);
    for (int32_t j = 0; j < size.height; ++j) {
        int32_t sy = y + j - anchor.y;
        if (p.replicate) sy = std::clamp(sy, 0, p.roi.height - 1);
        const float* row = p.SrcRow(sy);
        for (int32_t i = 0; i < size.width; ++i) {
            if (mask[int64_t{j} * size.width + i] == 0) continue;
            const int32_t dx = i - anchor.x;
            if (!p.replicate) {
                p.kernels.rows(out, row + dx, out, w);
                continue;
            }
            const int32_t from = std::clamp(-dx, 0, w);
            const int32_t to = std::clamp(w - dx, from, w);
            p.kernels.rows(out + from, row + from + dx, out + from, to - from);
            for (int32_t x = 0; x < from; ++x)
                p.kernels.rows(out + x, row, out + x, 1);
            for (int32_t x = to; x < w; ++x)
                p.kernels.rows(out + x, row + w - 1, out + x, 1);
        }
    }
}

void General(const Planes& p, const uint8_t* mask, Size size, Point anchor) {
    ParallelRows(p.roi.height, int64_t{p.roi.width} * size.width * size.height,
                 [&](int32_t y) { GeneralRow(p, mask, size, anchor, y); });
}

Kernels MaxKernels();
Kernels MinKernels();

IppStatus Morph(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size roi,
                const MorphologySpec* spec, uint8_t* buffer, const Kernels& kernels) {
    if (spec == nullptr || buffer == nullptr) return kNullPointer;
    IppStatus status = CheckPlanes(src, srcStep, dst, dstStep, roi);
    if (status != kOk) return status;
    if (roi.width != spec->width) return kSizeError;
    const Planes p{src, srcStep, dst, dstStep, roi, kernels, true};
    if (spec->full) {
        Separable(p, spec->mask, spec->anchor, buffer);
    } else {
        General(p, MaskBytes(spec), spec->mask, spec->anchor);
    }
    return kOk;
}

IppStatus MorphInMemory(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size roi,
                        const uint8_t* mask, Size maskSize, Point anchor, const Kernels& kernels) {
    if (mask == nullptr) return kNullPointer;
    IppStatus status = CheckPlanes(src, srcStep, dst, dstStep, roi);
    if (status == kOk) status = CheckMask(maskSize);
    if (status == kOk) status = CheckAnchor(maskSize, anchor);
    if (status != kOk) return status;
    const Planes p{src, srcStep, dst, dstStep, roi, kernels, false};
    if (!Full(mask, maskSize)) {
        General(p, mask, maskSize, anchor);
        return kOk;
    }
    // This form has no work buffer of the caller's: the separable path takes its own.
    void* scratch = AllocBytes(TileLayout(roi.width, maskSize, false).Bytes());
    if (scratch == nullptr) return kNoMemory;
    Separable(p, maskSize, anchor, static_cast<uint8_t*>(scratch));
    Free(scratch);
    return kOk;
}

IppStatus Rank(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size roi,
               Size maskSize, Point anchor, uint8_t* buffer, const Kernels& kernels) {
    if (buffer == nullptr) return kNullPointer;
    IppStatus status = CheckPlanes(src, srcStep, dst, dstStep, roi);
    if (status == kOk) status = CheckMask(maskSize);
    if (status == kOk) status = CheckAnchor(maskSize, anchor);
    if (status != kOk) return status;
    Separable(Planes{src, srcStep, dst, dstStep, roi, kernels, true}, maskSize, anchor, buffer);
    return kOk;
}

}  // namespace

namespace baseline {

void MaxRows(const float* a, const float* b, float* out, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        out[i] = a[i] > b[i] ? a[i] : b[i];
}

void MinRows(const float* a, const float* b, float* out, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        out[i] = a[i] < b[i] ? a[i] : b[i];
}

// After the pass for `span`, e[i] is the extreme of e[i .. i + 2 span - 1]; the last pass leaves
// runs of the largest power of two p <= window, and two runs overlapping by 2p - window make a
// window.
template <class Rows>
void Runs(float* e, int32_t window, float* out, int32_t n, Rows rows) {
    const int32_t length = n + window - 1;
    int32_t p = 1;
    for (; 2 * p <= window; p *= 2)
        rows(e, e + p, e, length - 2 * p + 1);
    rows(e, e + window - p, out, n);
}

void MaxRuns(float* e, int32_t window, float* out, int32_t n) {
    Runs(e, window, out, n, MaxRows);
}

void MinRuns(float* e, int32_t window, float* out, int32_t n) {
    Runs(e, window, out, n, MinRows);
}

}  // namespace baseline

namespace {

Kernels MaxKernels() {
    return detail::Pick(
        Kernels{baseline::MaxRows, baseline::MaxRuns, -std::numeric_limits<float>::infinity()},
        Kernels{avx2::MaxRows, avx2::MaxRuns, -std::numeric_limits<float>::infinity()});
}

Kernels MinKernels() {
    return detail::Pick(
        Kernels{baseline::MinRows, baseline::MinRuns, std::numeric_limits<float>::infinity()},
        Kernels{avx2::MinRows, avx2::MinRuns, std::numeric_limits<float>::infinity()});
}

}  // namespace

IppStatus MorphologySizes(int32_t roiWidth, Size maskSize, int32_t* specBytes,
                          int32_t* bufferBytes) {
    if (specBytes == nullptr || bufferBytes == nullptr) return kNullPointer;
    IppStatus status = CheckSizes(roiWidth, maskSize);
    if (status != kOk) return status;
    const int64_t spec = kMaskOffset + int64_t{maskSize.width} * maskSize.height;
    const int64_t buffer = TileLayout(roiWidth, maskSize, true).Bytes();
    if (spec > INT32_MAX || buffer > INT32_MAX) return kSizeError;
    *specBytes = static_cast<int32_t>(spec);
    *bufferBytes = static_cast<int32_t>(buffer);
    return kOk;
}

IppStatus MorphologyInit(int32_t roiWidth, const uint8_t* mask, Size maskSize, MorphologySpec* spec,
                         uint8_t* buffer) {
    if (mask == nullptr || spec == nullptr || buffer == nullptr) return kNullPointer;
    IppStatus status = CheckSizes(roiWidth, maskSize);
    if (status != kOk) return status;
    *spec = MorphologySpec{roiWidth, maskSize,
                           Point{(maskSize.width - 1) / 2, (maskSize.height - 1) / 2},
                           Full(mask, maskSize)};
    std::memcpy(MaskBytes(spec), mask, int64_t{maskSize.width} * maskSize.height);
    return kOk;
}

IppStatus Erode(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size roiSize,
                const MorphologySpec* spec, uint8_t* buffer) {
    return Morph(src, srcStep, dst, dstStep, roiSize, spec, buffer, MinKernels());
}

IppStatus Dilate(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size roiSize,
                 const MorphologySpec* spec, uint8_t* buffer) {
    return Morph(src, srcStep, dst, dstStep, roiSize, spec, buffer, MaxKernels());
}

IppStatus ErodeInMemory(const float* src, int32_t srcStep, float* dst, int32_t dstStep,
                        Size roiSize, const uint8_t* mask, Size maskSize, Point anchor) {
    return MorphInMemory(src, srcStep, dst, dstStep, roiSize, mask, maskSize, anchor, MinKernels());
}

IppStatus DilateInMemory(const float* src, int32_t srcStep, float* dst, int32_t dstStep,
                         Size roiSize, const uint8_t* mask, Size maskSize, Point anchor) {
    return MorphInMemory(src, srcStep, dst, dstStep, roiSize, mask, maskSize, anchor, MaxKernels());
}

IppStatus RankFilterBufferSize(int32_t roiWidth, Size maskSize, int32_t* bufferBytes) {
    if (bufferBytes == nullptr) return kNullPointer;
    IppStatus status = CheckSizes(roiWidth, maskSize);
    if (status != kOk) return status;
    const int64_t buffer = TileLayout(roiWidth, maskSize, true).Bytes();
    if (buffer > INT32_MAX) return kSizeError;
    *bufferBytes = static_cast<int32_t>(buffer);
    return kOk;
}

IppStatus MinFilter(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size roiSize,
                    Size maskSize, Point anchor, uint8_t* buffer) {
    return Rank(src, srcStep, dst, dstStep, roiSize, maskSize, anchor, buffer, MinKernels());
}

IppStatus MaxFilter(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size roiSize,
                    Size maskSize, Point anchor, uint8_t* buffer) {
    return Rank(src, srcStep, dst, dstStep, roiSize, maskSize, anchor, buffer, MaxKernels());
}

}  // namespace kit
