// When the tonal weighting runs, and the weight each tonal percentage gives it.
#pragma once

#include <cmath>

#include "engine/contrast_pipeline.h"

// A tonal percentage that is not a number counts as set.
inline bool TonalWeighting(const ContrastPipeline& p) {
    return p.shadows != 0.0f || p.midtones != 0.0f || p.highlights != 0.0f;
}

// Percent settings to blend weights: 100 keeps the tonal range, 0 takes the full enhancement.
// A percentage that is not finite would make every weight NaN (a black result reported as
// success): it weighs as 0, while it still switches the weighting on.
inline float TonalWeight(float percent) {
    if (!std::isfinite(percent)) percent = 0.0f;
    return percent * -0.01f + 1.0f;
}
