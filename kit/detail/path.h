// The one switch that picks the code path; set by kit::Init and kit::SelectPath.
#pragma once

namespace kit::detail {

extern bool useAvx2;

template <class Fn>
inline Fn Pick(Fn baseline, Fn avx2) {
    return useAvx2 ? avx2 : baseline;
}

}  // namespace kit::detail
