#include "shell/utilities/random_value.h"

#include <cstdlib>

namespace {

// Runtimes whose generator spans more than 15 bits (RAND_MAX a power of two minus 1) give their
// top 15 bits, which are the best mixed; a 15-bit generator is taken as it is.
constexpr unsigned kRandomSpan = static_cast<unsigned>(RAND_MAX) + 1u;
static_assert(kRandomSpan >= 32768u && kRandomSpan % 32768u == 0, "RAND_MAX is 2^k - 1, k >= 15");

}  // namespace

int32_t RandomValue() {
    return static_cast<int32_t>(static_cast<unsigned>(std::rand()) / (kRandomSpan / 32768u));
}
