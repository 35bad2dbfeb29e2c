// The parallel strip loop of the host exchange.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <vector>

#include <omp.h>

#include "engine/strip_geometry.h"
#include "kit/parallel.h"

// Throws the failure again after the region; an allocation failure (std::bad_alloc or
// NO_MEMORY_ERROR) comes out as NO_MEMORY_ERROR.
[[noreturn]] void RethrowStripFailure(std::exception_ptr failure);

// One empty failure per unit; NO_MEMORY_ERROR when the array cannot be had.
std::vector<std::exception_ptr> FailureSlots(int32_t units);

// Runs body(s) for every strip s below `strips` (at most kMaxStrips) as one OpenMP loop with the
// static schedule: one strip per thread, no more threads than strips; one
// strip, or a one-thread runtime, runs on the calling thread without entering the runtime. No
// exception leaves the region: each strip keeps its own failure, and the failure of the lowest
// failing strip is thrown after the region, so the outcome does not depend on thread timing.
// `samples` is the work of all strips.
template <class Body>
void ForEachStrip(int32_t strips, Body body, int64_t samples = kit::kParallelSamples) {
    std::array<std::exception_ptr, kMaxStrips> failures;
    const auto strip = [&](int32_t s) {
        try {
            body(s);
        } catch (...) {
            failures[s] = std::current_exception();
        }
    };
    if (kit::detail::WorthRegion(strips, samples)) {
        kit::detail::CountRegion();
        const int32_t threads = std::min(strips, omp_get_max_threads());
#pragma omp parallel for schedule(static) num_threads(threads)
        for (int32_t s = 0; s < strips; ++s)
            strip(s);
    } else {
        for (int32_t s = 0; s < strips; ++s)
            strip(s);
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) RethrowStripFailure(failure);
    }
}

// Runs body(u) for every unit u below `units` through kit::ParallelFor (units taken dynamically
// by all threads, or on the calling thread for small work); failures are kept and rethrown as
// ForEachStrip does, the lowest failing unit's first.
template <class Body>
void ForEachUnit(int32_t units, Body body, int64_t samples) {
    std::vector<std::exception_ptr> failures = FailureSlots(units);
    kit::ParallelFor(units, samples, [&](int32_t u) {
        try {
            body(u);
        } catch (...) {
            failures[u] = std::current_exception();
        }
    });
    for (const std::exception_ptr& failure : failures) {
        if (failure) RethrowStripFailure(failure);
    }
}
