// Throughput of the kit's busiest operations on a 24-megapixel float plane, in megapixels per
// second, with all OpenMP threads and with one, on each code path.
#include <benchmark/benchmark.h>
#include <omp.h>

#include <cstring>

#include "bench/support/run_benchmarks.h"
#include "kit/alloc.h"
#include "kit/arith.h"
#include "kit/convert.h"
#include "kit/dispatch.h"
#include "kit/lab.h"

namespace {

// Most cases open with a KitRun, which sets the thread count and code path from the two arguments
// and, on leaving, records the rate and puts the thread count back. The planes are declared after
// it, so they are freed before its destructor runs. AllocateWriteFree manages threads and rate
// itself, because its second argument selects memory reuse instead of a code path.
constexpr int32_t kWidth = 6000;
constexpr int32_t kHeight = 4000;
constexpr kit::Size kSize{kWidth, kHeight};

// Arguments: threads (0: all), path (0: baseline, 1: AVX2).
class KitRun {
  public:
    // The current thread count is saved before it is changed; argument 0 leaves it as it was.
    explicit KitRun(benchmark::State& state) : state(state), threads(omp_get_max_threads()) {
        if (state.range(0) > 0) omp_set_num_threads(static_cast<int>(state.range(0)));
        const kit::CodePath path =
            state.range(1) == 1 ? kit::CodePath::Avx2 : kit::CodePath::Baseline;
        // After SkipWithError the case still runs its setup and cleanup, but its timed loop makes
        // no iterations.
        if (kit::SelectPath(path) != kit::kOk) state.SkipWithError("processor lacks AVX2");
    }
    // The rate is set here because the loop has ended by then and iterations() is final.
    ~KitRun() {
        state.counters["MP/s"] =
            benchmark::Counter(static_cast<double>(state.iterations()) * kWidth * kHeight / 1e6,
                               benchmark::Counter::kIsRate);
        omp_set_num_threads(threads);
        kit::Init();
    }

  private:
    benchmark::State& state;
    int threads;
};

// A kit plane of the benchmark's size, filled with values in 0..1.
template <class T>
struct Plane {
    Plane() {
        // The allocator is chosen by element size alone, so a four-byte T has to be float to
        // compile.
        if constexpr (sizeof(T) == 1) {
            data = kit::AllocU8(kWidth, kHeight, &step);
        } else if constexpr (sizeof(T) == 2) {
            data = kit::AllocU16(kWidth, kHeight, &step);
        } else {
            data = kit::AllocF32(kWidth, kHeight, &step);
        }
        // step is in bytes, so this clears row padding too. It also touches the memory before
        // timing starts, keeping first-use page costs out of the loop.
        std::memset(static_cast<void*>(data), 0, static_cast<size_t>(step) * kHeight);
    }
    // The plane owns its buffer, so it must not be copied: both copies would free the same block.
    ~Plane() { kit::Free(data); }
    T* data = nullptr;
    int32_t step = 0;
};

void MultiplyConstant(benchmark::State& state) {
    KitRun run(state);
    Plane<float> a;
    // Working in place is repeatable here, as zero times 1.0001 stays zero however many iterations
    // run.
    for (auto _ : state)
        kit::MultiplyConstant(a.data, a.step, 1.0001f, a.data, a.step, kSize);
}

void AddPlanes(benchmark::State& state) {
    KitRun run(state);
    Plane<float> a, b, sum;
    for (auto _ : state) {
        kit::AddPlanes(a.data, a.step, b.data, b.step, sum.data, sum.step, kSize);
    }
}

void ConvertU16ToF32(benchmark::State& state) {
    KitRun run(state);
    Plane<uint16_t> in;
    Plane<float> out;
    for (auto _ : state)
        kit::Convert(in.data, in.step, out.data, out.step, kSize);
}

void ConvertF32ToU16(benchmark::State& state) {
    KitRun run(state);
    Plane<float> in;
    Plane<uint16_t> out;
    for (auto _ : state) {
        kit::Convert(in.data, in.step, out.data, out.step, kSize, kit::RoundMode::TowardZero);
    }
}

// Interleaved RGB pixels of mid-tone values (every cube root taken) to Lab and back, in place.
void RgbToLab(benchmark::State& state) {
    KitRun run(state);
    int32_t step = 0;
    float* pixels = kit::AllocF32C3(kWidth, kHeight, &step);
    // Rows are step bytes apart, hence the char pointer arithmetic. Values cycle from 0.2 up to
    // 0.2 + 0.6 * 96 / 97, about 0.79, and restart every 97 floats.
    for (int32_t y = 0; y < kHeight; ++y) {
        float* row = reinterpret_cast<float*>(reinterpret_cast<char*>(pixels) + int64_t{step} * y);
        for (int32_t i = 0; i < 3 * kWidth; ++i)
            row[i] = 0.2f + 0.6f * static_cast<float>(i % 97) / 97.0f;
    }
    // Converting back gives the next iteration RGB input again. The rate counts the image once,
    // although two conversions run.
    for (auto _ : state) {
        kit::RgbToLab(pixels, step, pixels, step, kSize);
        kit::LabToRgb(pixels, step, pixels, step, kSize);
    }
    kit::Free(pixels);
}

// A new 96 MB plane written once and freed: through the allocator's reuse (range 1 = 1), or
// fresh from the system each time (range 1 = 0).
void AllocateWriteFree(benchmark::State& state) {
    const bool reuse = state.range(1) == 1;
    const int threads = omp_get_max_threads();
    if (state.range(0) > 0) omp_set_num_threads(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int32_t step = 0;
        float* plane = kit::AllocF32(kWidth, kHeight, &step);
        // Writing the whole plane makes the system supply its pages, a cost that allocation alone
        // may not show.
        kit::MultiplyConstant(plane, step, 0.0f, plane, step, kSize);
        kit::Free(plane);
        // This stays inside the timed loop, so the fresh variant also pays for giving the memory
        // back.
        if (!reuse) kit::ReleaseCachedMemory();
    }
    state.counters["MP/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kWidth * kHeight / 1e6,
                           benchmark::Counter::kIsRate);
    omp_set_num_threads(threads);
}

void Arguments(benchmark::internal::Benchmark* b) {
    b->ArgNames({"threads", "avx2"})->Args({0, 1})->Args({1, 1})->Args({0, 0})->Args({1, 0});
    // Wall time is used because the main thread's processor time would miss the work of the other
    // OpenMP threads.
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(MultiplyConstant)->Apply(Arguments);
BENCHMARK(AddPlanes)->Apply(Arguments);
BENCHMARK(ConvertU16ToF32)->Apply(Arguments);
BENCHMARK(ConvertF32ToU16)->Apply(Arguments);
BENCHMARK(RgbToLab)->Apply(Arguments);
BENCHMARK(AllocateWriteFree)
    ->ArgNames({"threads", "reuse"})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return vexa_bench::RunBenchmarks(argc, argv);
}
