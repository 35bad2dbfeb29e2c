#include "kit/parallel.h"

#include <atomic>

namespace kit {
namespace {

std::atomic<int64_t> regionsEntered{0};

}  // namespace

int64_t ParallelRegionsEntered() {
    return regionsEntered.load(std::memory_order_relaxed);
}

void ReleaseThreads() {
    if (!omp_in_parallel()) omp_pause_resource_all(omp_pause_soft);
}

namespace detail {

void CountRegion() {
    regionsEntered.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace detail
}  // namespace kit
