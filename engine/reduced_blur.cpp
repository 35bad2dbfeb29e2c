#include "engine/reduced_blur.h"

#include <algorithm>
#include <vector>

#include "kit/parallel.h"

namespace {

int32_t SpecBytes(KeSize from, KeSize to) {
    int32_t bytes = 0;
    kit::ResizeLinearSpecSize(from, to, &bytes);
    return bytes;
}

// A resize specification of the kit's, from one size to another.
struct ResizePlan {
    ResizePlan(KeSize from, KeSize to) : block(SpecBytes(from, to)) {
        if (!block) throw NO_MEMORY_ERROR();
        kit::ResizeLinearInit(from, to, Spec());
    }
    kit::ResizeSpec* Spec() const { return block.As<kit::ResizeSpec>(); }
    KitBlock block;
};

// Rows of the reduced image that one unit of the reduction writes.
constexpr int32_t kReducedBandRows = 8;

struct RowRange {
    int32_t begin, end;
};

// The source rows that reduced rows [first, first + count) read.
RowRange SourceRows(const ResizePlan& down, int32_t first, int32_t count) {
    RowRange range{0, 0};
    kit::ResizeSourceRows(down.Spec(), first, count, &range.begin, &range.end);
    return range;
}

}  // namespace

// The reduced path of KeImage::FastGaussBlur up to its last resize, whose specification is
// kept for the bands.
ReducedBlur::ReducedBlur(const KeImage& source, const GaussReduction& plan, int32_t factor)
    : full(source.Size()), spec(SpecBytes(plan.size, source.Size())) {
    if (!spec) throw NO_MEMORY_ERROR();
    small.Resize(source, plan.size);
    small.GaussBlur(small, plan.sigma, factor, 1);
    kit::ResizeLinearInit(plan.size, full, spec.As<kit::ResizeSpec>());
}

// The first resize, by bands of reduced rows: each band expands the full-size source rows it
// reads, then reduces them, as KeImage::Resize would from the whole full-size plane.
ReducedBlur::ReducedBlur(const ReducedBlur& source, const GaussReduction& plan, int32_t factor)
    : full(source.full), spec(SpecBytes(plan.size, source.full)) {
    if (!spec) throw NO_MEMORY_ERROR();
    small.Allocate(plan.size, 1);
    const ResizePlan down(full, plan.size);
    const int32_t rows = plan.size.height;
    const int32_t bands = (rows + kReducedBandRows - 1) / kReducedBandRows;
    int32_t bandSourceRows = 0;
    for (int32_t b = 0; b < bands; ++b) {
        const int32_t first = b * kReducedBandRows;
        const RowRange span = SourceRows(down, first, std::min(kReducedBandRows, rows - first));
        bandSourceRows = std::max(bandSourceRows, span.end - span.begin);
    }
    const int64_t rowFloats = (int64_t{full.width} + 15) / 16 * 16;
    const int64_t mixedFloats = std::max(source.MixedFloats(), kit::ResizeRowFloats(down.Spec()));
    const int64_t slotFloats = bandSourceRows * rowFloats + 2 * mixedFloats;
    const int64_t samples = int64_t{full.width} * full.height;
    std::vector<float> memory(static_cast<size_t>(slotFloats * kit::SlotCount(bands, samples)));
    const int32_t step = static_cast<int32_t>(rowFloats * sizeof(float));
    kit::ParallelForSlots(bands, samples, [&](int32_t b, int32_t slot) {
        const int32_t first = b * kReducedBandRows;
        const int32_t count = std::min(kReducedBandRows, rows - first);
        const RowRange span = SourceRows(down, first, count);
        float* band = memory.data() + slot * slotFloats;
        float* mixed = band + bandSourceRows * rowFloats;
        source.ExpandRows(span.begin, span.end - span.begin, band, step, mixed);
        kit::ResizeLinearRows(kit::RowBand{band, step, span.begin}, &small.Pixel(0, 0, first),
                              small.Step(0), down.Spec(), first, count, mixed + mixedFloats);
    });
    small.GaussBlur(small, plan.sigma, factor, 1);
    kit::ResizeLinearInit(plan.size, full, spec.As<kit::ResizeSpec>());
}

void ReducedBlur::ExpandRows(int32_t first, int32_t count, float* dst, int32_t step,
                             float* mixed) const {
    kit::ResizeLinearRows(kit::RowBand{small.Plane0(), small.Step(0), 0}, dst, step,
                          spec.As<kit::ResizeSpec>(), first, count, mixed);
}
