// When the kit and the engine share work among threads, and how. A parallel region costs a team
// start and a barrier (under Windows a kernel object for each team, even when the region's `if`
// clause is false), so the decision is taken before the pragma: small work, a one-thread
// runtime and work already inside a region run on the calling thread without entering the
// runtime. Units of work are fixed by the geometry and taken dynamically, so a core that another
// program holds delays only the unit it is on, and results never depend on the thread count.
#pragma once

#include <omp.h>

#include <algorithm>
#include <cstdint>

namespace kit {

// Work of fewer samples than this stays on the calling thread: a region's start and barrier
// (tens of microseconds, more under Windows and on a busy machine) would cost more than sharing
// a few hundred microseconds of work saves.
constexpr int64_t kParallelSamples = int64_t{1} << 18;

// Parallel regions entered since the process started (benchmarks report it per pass).
int64_t ParallelRegionsEntered();

// Ends the OpenMP worker threads that the calling thread's regions started, where idle workers
// would spin; the next region starts them again. Nothing happens inside a parallel region.
void ReleaseThreads();

namespace detail {

void CountRegion();

// True when `units` units holding `samples` samples in all are worth a parallel region.
inline bool WorthRegion(int32_t units, int64_t samples) {
    return units > 1 && samples >= kParallelSamples && !omp_in_parallel() &&
           omp_get_max_threads() > 1;
}

}  // namespace detail

// Threads that a ParallelFor over these units uses: 1 when it runs on the calling thread.
inline int32_t SlotCount(int32_t units, int64_t samples) {
    return detail::WorthRegion(units, samples) ? omp_get_max_threads() : 1;
}

// Calls unit(i, slot) for every i in [0, units), in one parallel region taking units
// dynamically when the work is worth it, else in order on the calling thread. `samples` is the
// whole work; slot, below SlotCount(units, samples), names the thread, so that per-thread work
// memory made before the call can serve the unit.
template <class Unit>
void ParallelForSlots(int32_t units, int64_t samples, const Unit& unit) {
    if (!detail::WorthRegion(units, samples)) {
        for (int32_t i = 0; i < units; ++i)
            unit(i, 0);
        return;
    }
    detail::CountRegion();
#pragma omp parallel for schedule(dynamic, 1)
    for (int32_t i = 0; i < units; ++i)
        unit(i, omp_get_thread_num());
}

// ParallelForSlots for units that need no slot.
template <class Unit>
void ParallelFor(int32_t units, int64_t samples, const Unit& unit) {
    ParallelForSlots(units, samples, [&](int32_t i, int32_t) { unit(i); });
}

// Rows of a band of row-wise work: about kBandSamples samples (a few hundred bands in a
// 24-megapixel plane), at least one row.
constexpr int64_t kBandSamples = int64_t{1} << 17;

inline int32_t BandRows(int64_t rowSamples) {
    const int64_t rows = kBandSamples / (rowSamples > 0 ? rowSamples : 1);
    return static_cast<int32_t>(rows < 1 ? 1 : rows);
}

// Calls row(y) for every row below `rows`, in bands of rows taken dynamically (ParallelFor).
// `rowSamples` is the work of one row.
template <class Row>
void ParallelRows(int32_t rows, int64_t rowSamples, const Row& row) {
    if (rows < 1) return;
    const int32_t band = BandRows(rowSamples);
    const int32_t bands = static_cast<int32_t>((int64_t{rows} + band - 1) / band);
    ParallelFor(bands, int64_t{rows} * rowSamples, [&](int32_t b) {
        const int32_t end = static_cast<int32_t>(std::min<int64_t>(rows, int64_t{b + 1} * band));
        for (int32_t y = b * band; y < end; ++y)
            row(y);
    });
}

}  // namespace kit
