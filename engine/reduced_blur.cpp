#include "engine/reduced_blur.h"

namespace {

int32_t SpecBytes(KeSize from, KeSize to) {
    int32_t bytes = 0;
    kit::ResizeLinearSpecSize(from, to, &bytes);
    return bytes;
}

}  // namespace

// The reduced path of KeImage::FastGaussBlur up to its last resize, whose specification is
// kept for the bands.
ReducedBlur::ReducedBlur(const KeImage& source, const GaussReduction& plan, int32_t factor)
    : spec(SpecBytes(plan.size, source.Size())) {
    if (!spec) throw NO_MEMORY_ERROR();
    small.Resize(source, plan.size);
    small.GaussBlur(small, plan.sigma, factor, 1);
    kit::ResizeLinearInit(plan.size, source.Size(), spec.As<kit::ResizeSpec>());
}

void ReducedBlur::ExpandRows(int32_t first, int32_t count, float* dst, int32_t step,
                             float* mixed) const {
    kit::ResizeLinearRows(small.Plane0(), small.Step(0), dst, step, spec.As<kit::ResizeSpec>(),
                          first, count, mixed);
}
