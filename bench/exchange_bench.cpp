// Megapixels per second of the host exchange on a 24-megapixel image (6000 x 4000).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/run_benchmarks.h"
#include "engine/exchange.h"
#include "kit/dispatch.h"

namespace {

// Each case builds one Host, whose descriptor ties an input and an output byte buffer to the
// image's dimensions, and then times one direction: Pre from the input buffer into the image, or
// Post from the image to the output buffer. kit::Init runs before the first exchange call, and
// both cases cover the same four combinations of planes and depth.
constexpr int32_t kWidth = 6000;
constexpr int32_t kHeight = 4000;

struct Host {
    // Members initialise in declaration order and each size feeds the next: three planes at
    // Depth16 give rows of 6000 * 3 * 2 = 36000 bytes and buffers of 144000000 bytes. desc keeps
    // raw pointers into in and out, so neither vector may be resized afterwards.
    Host(int32_t planes, int32_t depthCode)
        : sampleBytes(depthCode == Depth8    ? 1
                      : depthCode == Depth16 ? 2
                                             : 4),
          rowBytes(kWidth * planes * sampleBytes),
          in(static_cast<size_t>(rowBytes) * kHeight),
          out(in.size()),
          image(kWidth, kHeight, planes),
          desc{in.data(), out.data(), planes, rowBytes, rowBytes, kWidth, kHeight, depthCode} {
        for (size_t i = 0; i < in.size(); ++i)
            in[i] = static_cast<uint8_t>(i * 7 >> 3);
        // The byte pattern read as floats could give NaN or huge values, so 32-bit samples are
        // overwritten with 0 to 0.999; sample 1500 becomes 0.5.
        if (depthCode == Depth32) {
            float* samples = reinterpret_cast<float*>(in.data());
            for (size_t i = 0; i < in.size() / 4; ++i)
                samples[i] = static_cast<float>(i % 1000) / 1000.0f;
        }
    }

    int32_t sampleBytes, rowBytes;
    std::vector<uint8_t> in, out;
    KeImage image;
    HostImageDesc desc;
};

void SetRate(benchmark::State& state) {
    // Must follow the timed loop, since iterations() is final only then.
    state.counters["MP/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kWidth * kHeight / 1e6,
                           benchmark::Counter::kIsRate);
}

void BM_Pre(benchmark::State& state) {
    kit::Init();
    Host host(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    for (auto _ : state) {
        Pre(&host.image, 0, &host.desc);
        benchmark::ClobberMemory();
    }
    SetRate(state);
}

void BM_Post(benchmark::State& state) {
    kit::Init();
    Host host(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    Pre(&host.image, 0, &host.desc);
    for (auto _ : state) {
        // Post scales the image in place; import again outside the timing to keep it in range.
        state.PauseTiming();
        Pre(&host.image, 0, &host.desc);
        state.ResumeTiming();
        Post(&host.image, &host.image, 0.0f, 0, &host.desc, 0);
        benchmark::ClobberMemory();
    }
    SetRate(state);
}

// Arguments: plane count, depth code.
void Shapes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"planes", "depth"});
    b->Args({3, Depth16})->Args({1, Depth16})->Args({3, Depth8})->Args({3, Depth32});
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_Pre)->Apply(Shapes);
BENCHMARK(BM_Post)->Apply(Shapes);

}  // namespace

int main(int argc, char** argv) {
    return vexa_bench::RunBenchmarks(argc, argv);
}
