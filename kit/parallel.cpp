#include "kit/parallel.h"

#include <atomic>

namespace kit {
namespace {

std::atomic<int64_t> regionsEntered{0};

}  // namespace

int64_t ParallelRegionsEntered() {
    return regionsEntered.load(std::memory_order_relaxed);
}

// Linux's libgomp lets idle workers spin for milliseconds before they sleep. The Windows build's
// libgomp has them block at once (they take no processor time after a pass), and starting them
// again would cost a thread creation each: there they stay.
void ReleaseThreads() {
#if !defined(_WIN32)
    if (!omp_in_parallel()) omp_pause_resource_all(omp_pause_soft);
#endif
}

namespace detail {

void CountRegion() {
    regionsEntered.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace detail
}  // namespace kit
