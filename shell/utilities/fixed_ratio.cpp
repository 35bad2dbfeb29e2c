#include "shell/utilities/fixed_ratio.h"

#include <algorithm>

int32_t FixedRatio(int32_t a, int32_t b) {
    const int16_t a16 = static_cast<int16_t>(static_cast<uint16_t>(a));
    const int16_t b16 = static_cast<int16_t>(static_cast<uint16_t>(b));
    if (b16 == 0) return a16 >= 0 ? INT32_MAX : -INT32_MAX;
    // In 64 bits the quotient cannot trap; only 2^31 (from -32768 / -1) exceeds int32.
    const int64_t quotient = static_cast<int64_t>(a16) * 65536 / b16;
    return static_cast<int32_t>(std::min<int64_t>(quotient, INT32_MAX));
}
