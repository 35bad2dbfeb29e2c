// A fast blur on its reduced-size path, kept at the reduced size and expanded to full size a band
// of rows at a time: the samples KeImage::FastGaussBlur gives, without a full-size plane for
// them.
#pragma once

#include <cstdint>

#include "image/KeImage.h"
#include "image/gauss_reduction.h"
#include "image/kit_block.h"
#include "kit/resize.h"

class ReducedBlur {
  public:
    // Plane 0 of `source` blurred by a plan whose scale is above 1 (PlanGaussReduction of the
    // source's size and the sigma). Throws NO_MEMORY_ERROR and the blur's IppStatus.
    ReducedBlur(const KeImage& source, const GaussReduction& plan, int32_t factor);

    // The same for the full-size form of another reduced blur, which is expanded band by band
    // as the reduction reads it.
    ReducedBlur(const ReducedBlur& source, const GaussReduction& plan, int32_t factor);

    // Rows first to first + count - 1 of the full-size blur into dst, which holds row `first`
    // and has rows `step` bytes apart; `mixed` is a work row of MixedFloats() floats.
    void ExpandRows(int32_t first, int32_t count, float* dst, int32_t step, float* mixed) const;
    int64_t MixedFloats() const { return kit::ResizeRowFloats(spec.As<kit::ResizeSpec>()); }
    KeSize FullSize() const { return full; }

  private:
    KeImage small;
    KeSize full;
    KitBlock spec;  // small to full
};
