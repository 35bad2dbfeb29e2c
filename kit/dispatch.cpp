/*
 * Holds the flag that Pick reads; it selects the baseline path until Init or SelectPath turns AVX2
 * on.
 */
#include "kit/dispatch.h"

#include "kit/detail/path.h"

namespace kit {

namespace detail {
bool useAvx2 = false;
}

bool Avx2Available() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

IppStatus Init() {
    detail::useAvx2 = Avx2Available();
    return kOk;
}

IppStatus SelectPath(CodePath path) {
    // Refusing before the assignment leaves the current path in force.
    if (path == CodePath::Avx2 && !Avx2Available()) return kCpuNotSupported;
    detail::useAvx2 = path == CodePath::Avx2;
    return kOk;
}

CodePath ActivePath() {
    return detail::useAvx2 ? CodePath::Avx2 : CodePath::Baseline;
}

}  // namespace kit
