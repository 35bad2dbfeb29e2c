// The layout of an IIR filter state, shared by the code paths of kit/iir.cpp.
#pragma once

#include <cstdint>

#include "kit/iir.h"

namespace kit {

struct IirState {
    int32_t order;
    double b[kMaxIirOrder + 1];
    double a[kMaxIirOrder + 1];  // a[0] is 1 after the division by a0
    double d[kMaxIirOrder];
};

}  // namespace kit
