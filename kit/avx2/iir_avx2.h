// The batch kernel of the IIR filter; kit/iir.cpp drives it.
#pragma once

#include <cstdint>

#include "kit/detail/iir_state.h"

namespace kit::avx2 {

// Four lanes of order N, vector l with state l; lanes at count and above repeat lane 0 and store
// nothing. Instantiated for N = 1 .. kMaxIirOrder.
template <int32_t N>
void IirLanes(float* const* data, int32_t count, int32_t length, IirState* const* states);

}  // namespace kit::avx2
