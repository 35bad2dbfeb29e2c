// What the image-level benchmarks share: the thread count from the first argument and the
// throughput counter.
#pragma once

#include <benchmark/benchmark.h>
#include <omp.h>

#include <cstdint>

#include "kit/dispatch.h"

// The first argument of every case is the thread count: 0 for all processors.
inline void SetUpThreads(benchmark::State& state) {
    kit::Init();
    const int32_t threads = static_cast<int32_t>(state.range(0));
    omp_set_num_threads(threads == 0 ? omp_get_num_procs() : threads);
}

// Megapixels per second, for `pixels` processed per iteration.
inline void ReportMegapixels(benchmark::State& state, double pixels) {
    state.counters["MP/s"] =
        benchmark::Counter(pixels / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}
