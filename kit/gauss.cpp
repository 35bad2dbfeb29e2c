#include "kit/gauss.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "kit/avx2/gauss_avx2.h"
#include "kit/detail/check.h"
#include "kit/detail/countdown.h"
#include "kit/detail/path.h"
#include "kit/detail/rows.h"
#include "kit/detail/strips.h"

namespace kit {

// The specification block: this header, then taps[0..radius] at kTapsOffset.
struct GaussianSpec {
    Size roi;
    int32_t radius;
    GaussianBorder border;
};

namespace {

constexpr int64_t kTapsOffset = 64;
static_assert(sizeof(GaussianSpec) <= kTapsOffset, "spec header must fit before the taps");

// Strips are at least this many rows: shorter ones would spend more on their halos than on rows.
constexpr int64_t kMinStripRows = 32;

detail::Countdown injectedCall;
std::atomic<int32_t> injectStatus{0};

// True (with the status to return) when the test hook picks this call.
bool Injected(IppStatus* status) {
    if (!injectedCall.Fires()) return false;
    *status = IppStatus(injectStatus.load());
    return true;
}

int64_t RoundUp16(int64_t n) {
    return (n + 15) / 16 * 16;
}

// Where each strip's rows live in the work buffer. Every strip owns:
//   2r + 1 row pointers (the rows its column pass reads for one output row) and as many for
//   the margins read straight from memory;
//   a top and a bottom halo of up to r source rows that neighbouring strips overwrite when
//   filtering in place, saved before any strip writes;
//   a ring of up to r of its own source rows, saved before its output overwrites them;
//   the column-pass row, r samples wider on each side for the row pass.
struct Layout {
    int32_t strips;
    int64_t haloRows;   // min(r, height)
    int64_t rowFloats;  // one saved source row
    int64_t vFloats;    // the column-pass row with its margins
    int64_t stripBytes;

    Layout(Size roi, int32_t radius) {
        strips = detail::StripCount(roi.height, kMinStripRows);
        haloRows = std::min<int64_t>(radius, roi.height);
        rowFloats = RoundUp16(roi.width);
        vFloats = RoundUp16(int64_t{roi.width} + 2 * int64_t{radius});
        const int64_t pointerBytes = 2 * (2 * int64_t{radius} + 1) * int64_t{sizeof(float*)};
        stripBytes = RoundUp16(pointerBytes) + (3 * haloRows * rowFloats + vFloats) * 4;
    }
    int64_t Bytes() const { return strips * stripBytes; }
};

// One strip's part of the work buffer.
struct StripArea {
    const float** rows;
    const float** memoryRows;
    float* top;
    float* bottom;
    float* ring;
    float* v;  // column 0 of the column-pass row

    StripArea(const Layout& l, int32_t radius, uint8_t* buffer, int32_t strip) {
        uint8_t* base = buffer + strip * l.stripBytes;
        const int64_t taps = 2 * int64_t{radius} + 1;
        rows = reinterpret_cast<const float**>(base);
        memoryRows = rows + taps;
        float* floats = reinterpret_cast<float*>(base + RoundUp16(2 * taps * sizeof(float*)));
        top = floats;
        bottom = top + l.haloRows * l.rowFloats;
        ring = bottom + l.haloRows * l.rowFloats;
        v = ring + l.haloRows * l.rowFloats + radius;
    }
};

struct Kernels {
    void (*columns)(const float* const*, const float*, int32_t, int32_t, int32_t, float*);
    void (*row)(const float*, const float*, int32_t, int32_t, float*);
};

// Everything the strips of one call share.
struct Pass {
    const float* src;
    int32_t srcStep;
    float* dst;
    int32_t dstStep;
    Size roi;
    int32_t radius;
    bool replicate;
    bool inPlace;
    const float* taps;
    Layout layout;
    uint8_t* buffer;
    Kernels kernels;
};

const float* SrcRow(const Pass& p, int32_t y) {
    return detail::RowAt(p.src, p.srcStep, y);
}

// The source row the border rule gives for row y (which may lie outside the plane).
int32_t BorderRow(const Pass& p, int32_t y) {
    return p.replicate ? std::clamp(y, 0, p.roi.height - 1) : y;
}

// Where the unfiltered samples of row y are while strip s produces row `current`. In place, the
// rows of other strips come from the halos and this strip's rows above `current` from the ring;
// rows outside the plane (in-memory border) are never written and are read where they are.
const float* SourceRow(const Pass& p, const StripArea& a, detail::Span s, int32_t y,
                       int32_t current) {
    const int32_t cy = BorderRow(p, y);
    const bool saved = p.inPlace && cy >= 0 && cy < p.roi.height && (cy < current || cy >= s.end);
    if (!saved) return SrcRow(p, cy);
    if (cy >= s.end) return a.bottom + (cy - s.end) * p.layout.rowFloats;
    if (cy < s.begin) return a.top + (cy - std::max(0, s.begin - p.radius)) * p.layout.rowFloats;
    return a.ring + ((cy - s.begin) % p.layout.haloRows) * p.layout.rowFloats;
}

void SaveRows(const Pass& p, int32_t from, int32_t to, float* area) {
    for (int32_t y = from; y < to; ++y)
        std::memcpy(area + (y - from) * p.layout.rowFloats, SrcRow(p, y), p.roi.width * 4);
}

// Saves the rows of other strips that strip s reads, before any strip overwrites them.
void SaveHalos(const Pass& p, int32_t strip) {
    const detail::Span s = detail::StripSpan(strip, p.layout.strips, p.roi.height);
    const StripArea a(p.layout, p.radius, p.buffer, strip);
    SaveRows(p, std::max(0, s.begin - p.radius), s.begin, a.top);
    SaveRows(p, s.end, std::min(p.roi.height, s.end + p.radius), a.bottom);
}

// Column pass of output row y into a.v, margins included.
void ColumnPass(const Pass& p, const StripArea& a, detail::Span s, int32_t y) {
    const int32_t r = p.radius;
    const int32_t w = p.roi.width;
    for (int32_t i = 0; i <= 2 * r; ++i)
        a.rows[i] = SourceRow(p, a, s, y - r + i, y);
    p.kernels.columns(a.rows, p.taps, r, 0, w, a.v);
    if (p.replicate) {
        std::fill(a.v - r, a.v, a.v[0]);
        std::fill(a.v + w, a.v + w + r, a.v[w - 1]);
        return;
    }
    // The margins lie outside the region, which nobody writes: read them straight from memory.
    for (int32_t i = 0; i <= 2 * r; ++i)
        a.memoryRows[i] = SrcRow(p, y - r + i);
    p.kernels.columns(a.memoryRows, p.taps, r, -r, 0, a.v);
    p.kernels.columns(a.memoryRows, p.taps, r, w, w + r, a.v);
}

void FilterStrip(const Pass& p, int32_t strip) {
    const detail::Span s = detail::StripSpan(strip, p.layout.strips, p.roi.height);
    const StripArea a(p.layout, p.radius, p.buffer, strip);
    for (int32_t y = s.begin; y < s.end; ++y) {
        ColumnPass(p, a, s, y);
        if (p.inPlace) {
            float* slot = a.ring + ((y - s.begin) % p.layout.haloRows) * p.layout.rowFloats;
            std::memcpy(slot, SrcRow(p, y), p.roi.width * 4);
        }
        p.kernels.row(a.v, p.taps, p.radius, p.roi.width, detail::RowAt(p.dst, p.dstStep, y));
    }
}

IppStatus CheckKernel(Size roi, int32_t kernelSize) {
    if (roi.width < 1 || roi.height < 1) return kSizeError;
    if (kernelSize < 3 || kernelSize % 2 == 0) return kBadArgument;
    return kOk;
}

const float* Taps(const GaussianSpec* spec) {
    return reinterpret_cast<const float*>(reinterpret_cast<const uint8_t*>(spec) + kTapsOffset);
}

float* Taps(GaussianSpec* spec) {
    return reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(spec) + kTapsOffset);
}

}  // namespace

namespace baseline {

// Accumulates in out so that the compiler can vectorise across columns; the sum for each column
// is formed in the same order as on the AVX2 path.
void GaussColumns(const float* const* rows, const float* taps, int32_t radius, int32_t begin,
                  int32_t end, float* out) {
    const float* centre = rows[radius];
    for (int32_t x = begin; x < end; ++x)
        out[x] = taps[0] * centre[x];
    for (int32_t i = 1; i <= radius; ++i) {
        const float* above = rows[radius - i];
        const float* below = rows[radius + i];
        const float t = taps[i];
        for (int32_t x = begin; x < end; ++x)
            out[x] = out[x] + t * (above[x] + below[x]);
    }
}

void GaussRow(const float* v, const float* taps, int32_t radius, int32_t width, float* out) {
    for (int32_t x = 0; x < width; ++x)
        out[x] = taps[0] * v[x];
    for (int32_t i = 1; i <= radius; ++i) {
        const float t = taps[i];
        for (int32_t x = 0; x < width; ++x)
            out[x] = out[x] + t * (v[x - i] + v[x + i]);
    }
}

}  // namespace baseline

IppStatus GaussianSizes(Size roiSize, int32_t kernelSize, int32_t* specBytes,
                        int32_t* bufferBytes) {
    IppStatus status;
    if (Injected(&status)) return status;
    if (specBytes == nullptr || bufferBytes == nullptr) return kNullPointer;
    if ((status = CheckKernel(roiSize, kernelSize)) != kOk) return status;
    const int32_t radius = (kernelSize - 1) / 2;
    const int64_t spec = kTapsOffset + (int64_t{radius} + 1) * 4;
    const int64_t buffer = Layout(roiSize, radius).Bytes();
    if (spec > INT32_MAX || buffer > INT32_MAX) return kSizeError;
    *specBytes = static_cast<int32_t>(spec);
    *bufferBytes = static_cast<int32_t>(buffer);
    return kOk;
}

IppStatus GaussianInit(Size roiSize, int32_t kernelSize, float sigma, GaussianBorder border,
                       GaussianSpec* spec, uint8_t* buffer) {
    IppStatus status;
    if (Injected(&status)) return status;
    if (spec == nullptr || buffer == nullptr) return kNullPointer;
    if ((status = CheckKernel(roiSize, kernelSize)) != kOk) return status;
    if (!(sigma > 0.0f)) return kBadArgument;
    if (border != GaussianBorder::Replicate && border != GaussianBorder::InMemory)
        return kBadArgument;
    const int32_t radius = (kernelSize - 1) / 2;
    *spec = GaussianSpec{roiSize, radius, border};
    float* taps = Taps(spec);
    const float twoSigma2 = 2.0f * sigma * sigma;
    for (int32_t k = 0; k <= radius; ++k) {
        const float kf = static_cast<float>(k);
        taps[k] = std::exp(-(kf * kf) / twoSigma2);
    }
    float sum = 0.0f;
    for (int32_t k = -radius; k <= radius; ++k)
        sum += taps[k < 0 ? -k : k];
    for (int32_t k = 0; k <= radius; ++k)
        taps[k] /= sum;
    return kOk;
}

IppStatus GaussianFilter(const float* src, int32_t srcStep, float* dst, int32_t dstStep,
                         Size roiSize, const GaussianSpec* spec, uint8_t* buffer) {
    IppStatus status;
    if (Injected(&status)) return status;
    if (spec == nullptr || buffer == nullptr) return kNullPointer;
    status =
        detail::CheckPlanes(roiSize, {detail::Plane(src, srcStep), detail::Plane(dst, dstStep)});
    if (status != kOk) return status;
    if (roiSize.width != spec->roi.width || roiSize.height != spec->roi.height) return kSizeError;
    const bool inPlace = src == dst;
    if (inPlace && srcStep != dstStep) return kStepError;

    const Pass p{src,
                 srcStep,
                 dst,
                 dstStep,
                 roiSize,
                 spec->radius,
                 spec->border == GaussianBorder::Replicate,
                 inPlace,
                 Taps(spec),
                 Layout(roiSize, spec->radius),
                 buffer,
                 detail::Pick(Kernels{baseline::GaussColumns, baseline::GaussRow},
                              Kernels{avx2::GaussColumns, avx2::GaussRow})};
    const int32_t strips = p.layout.strips;
    // In place, every strip's halos are saved before any strip writes: one region, two loops.
    if (!detail::WorthRegion(strips, detail::Samples(roiSize.width, roiSize.height))) {
        for (int32_t s = 0; inPlace && s < strips; ++s)
            SaveHalos(p, s);
        for (int32_t s = 0; s < strips; ++s)
            FilterStrip(p, s);
        return kOk;
    }
    detail::CountRegion();
#pragma omp parallel
    {
        if (inPlace) {
#pragma omp for schedule(dynamic, 1)
            for (int32_t s = 0; s < strips; ++s)
                SaveHalos(p, s);
        }
#pragma omp for schedule(dynamic, 1)
        for (int32_t s = 0; s < strips; ++s)
            FilterStrip(p, s);
    }
    return kOk;
}

void InjectGaussianStatus(int64_t call, IppStatus status) {
    injectStatus.store(status);
    injectedCall.Arm(call);
}

}  // namespace kit
