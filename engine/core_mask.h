// The local-contrast cores' limits on their radius.
#pragma once

#include <cstdint>

// Side n = 2r + 1 of the square mask, counted without overflow. A negative radius has no mask,
// and a side whose n * n bytes are not a positive int32 count is none either: both throw
// kit::kMaskSizeError, as the morphology would report.
int32_t MaskSide(int32_t radius);

// MaskSide for the padded core, which also refuses radius 0 (kit::kBadArgument): its extremes
// would be smoothed with sigma 0, which the Gaussian of the other core refuses.
int32_t PaddedMaskSide(int32_t radius);
