// Engine throughput on a synthetic 6000 x 4000 16-bit RGB photograph: whole ProcessImage runs
// (warm, on a machine with half its processors kept busy, and the first pass of a fresh
// process), the luminance flow stage by stage (exchange, morphology, smoothing, kernels, tonal
// weighting), each stage allocating what the flow allocates, the tiled variant and the
// whole-image host I/O. Rates are megapixels per second of the full image; "regions" counts the
// parallel regions a pass enters, and the first pass reports the peak work memory beyond the
// buffers and the float image.
#include <benchmark/benchmark.h>
#include <omp.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/pass_probe.h"
#include "bench/support/run_benchmarks.h"
#include "engine/contrast_pipeline.h"
#include "engine/exchange.h"
#include "engine/host_image_io.h"
#include "engine/kernels.h"
#include "engine/process_image.h"
#include "image/KeImage.h"
#include "kit/dispatch.h"
#include "kit/parallel.h"

namespace {

constexpr int32_t kWidth = 6000;
constexpr int32_t kHeight = 4000;

// Smooth gradients, soft waves, hard-edged blocks and noise, in the host's range 0..32768.
struct Photo {
    // Filled by plain threads, so that a fresh process's first pass meets an OpenMP runtime
    // that has not started yet, as in the host.
    Photo(int32_t width, int32_t height)
        : width(width), height(height), input(size_t{3} * width * height), output(input.size()) {
        std::vector<std::thread> fillers;
        const int32_t count = std::max(1u, std::thread::hardware_concurrency());
        for (int32_t t = 0; t < count; ++t) {
            fillers.emplace_back([this, t, count] {
                for (int32_t y = t; y < this->height; y += count)
                    FillRow(y);
            });
        }
        for (std::thread& filler : fillers)
            filler.join();
        desc = HostImageDesc{reinterpret_cast<const uint8_t*>(input.data()),
                             reinterpret_cast<uint8_t*>(output.data()),
                             3,
                             width * 6,
                             width * 6,
                             width,
                             height,
                             Depth16};
    }

    void FillRow(int32_t y) {
        uint32_t noise = 12345u + 7919u * static_cast<uint32_t>(y);  // fixed per row
        for (int32_t x = 0; x < width; ++x) {
            const float u = float(x) / width, v = float(y) / height;
            const bool block = ((x / 370) + (y / 290)) % 5 == 0;
            for (int32_t c = 0; c < 3; ++c) {
                noise = noise * 1664525u + 1013904223u;
                float value = 0.2f + 0.4f * u * (1 - v) + 0.1f * c +
                              0.1f * std::sin(20 * u + 13 * v + c) + (block ? 0.3f : 0.0f) +
                              0.04f * (float(noise >> 8) / float(1 << 24) - 0.5f);
                value = std::fmin(std::fmax(value, 0.0f), 1.0f);
                input[(size_t(y) * width + x) * 3 + c] = uint16_t(value * 32768.0f);
            }
        }
    }

    int32_t width, height;
    std::vector<uint16_t> input, output;
    HostImageDesc desc;
};

const Photo& ThePhoto() {
    static const Photo photo(kWidth, kHeight);
    return photo;
}

// The small document of a quick edit, where starting threads costs more than the work.
const Photo& TheSmallPhoto() {
    static const Photo photo(301, 217);
    return photo;
}

void ReportRate(benchmark::State& state, const Photo& photo = ThePhoto()) {
    state.counters["MP/s"] =
        benchmark::Counter(double(photo.width) * photo.height * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kIsIterationInvariant);
}

EnhanceParams Settings(int32_t chan, int32_t radius, int32_t halo, int32_t shad) {
    return EnhanceParams{chan, radius, 75, float(shad), 0.0f, 0.0f, uint8_t(halo), 0};
}

EnhanceParams Settings(const benchmark::State& state) {
    return Settings(int32_t(state.range(0)), int32_t(state.range(1)), int32_t(state.range(2)),
                    int32_t(state.range(3)));
}

// Parallel regions entered per pass since `before`.
void ReportRegions(benchmark::State& state, int64_t before) {
    state.counters["regions"] = benchmark::Counter(double(kit::ParallelRegionsEntered() - before),
                                                   benchmark::Counter::kAvgIterations);
}

void PassSettings(benchmark::internal::Benchmark* b) {
    b->ArgNames({"CHAN", "RADI", "HALO", "SHAD"})
        ->Args({1, 10, 1, 0})
        ->Args({1, 1, 0, 0})
        ->Args({3, 10, 1, 0})
        ->Args({1, 50, 1, 0})
        ->Args({1, 10, 1, 30})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

void BM_ProcessImage(benchmark::State& state) {
    const EnhanceParams params = Settings(state);
    ThePhoto();
    const int64_t regions = kit::ParallelRegionsEntered();
    for (auto _ : state)
        ProcessImage(ThePhoto().desc, params);
    ReportRate(state);
    ReportRegions(state, regions);
}
BENCHMARK(BM_ProcessImage)->Apply(PassSettings);

// CHAN 1 RADI 10 HALO 1 on the small document, with all threads (0) or one.
void BM_ProcessSmall(benchmark::State& state) {
    const EnhanceParams params = Settings(1, 10, 1, 0);
    const Photo& photo = TheSmallPhoto();
    const int32_t saved = omp_get_max_threads();
    if (state.range(0) > 0) omp_set_num_threads(int32_t(state.range(0)));
    const int64_t regions = kit::ParallelRegionsEntered();
    for (auto _ : state)
        ProcessImage(photo.desc, params);
    omp_set_num_threads(saved);
    ReportRate(state, photo);
    ReportRegions(state, regions);
}
BENCHMARK(BM_ProcessSmall)
    ->ArgName("threads")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Half of the processors spin in threads of this process, as other programs would keep them.
void BM_ProcessImageBusy(benchmark::State& state) {
    const EnhanceParams params = Settings(state);
    ThePhoto();
    const probe::BusyThreads busy(std::max(1u, std::thread::hardware_concurrency()) / 2);
    for (auto _ : state)
        ProcessImage(ThePhoto().desc, params);
    ReportRate(state);
}
BENCHMARK(BM_ProcessImageBusy)->Apply(PassSettings);

// What the module's threads take in the 10 ms after the entry returns: their spinning before
// they sleep, in processor milliseconds.
void BM_IdleAfterPass(benchmark::State& state) {
    const EnhanceParams params = Settings(1, 10, 1, 0);
    double idle = 0;
    for (auto _ : state) {
        ProcessImage(ThePhoto().desc, params);
        const double before = probe::ProcessCpuSeconds();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        idle += probe::ProcessCpuSeconds() - before;
    }
    state.counters["idle CPU ms"] =
        benchmark::Counter(idle * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IdleAfterPass)->Unit(benchmark::kMillisecond)->UseRealTime();

const char* kFirstPassOption = "--first-pass";
std::string programPath;

// In the child: one pass in this fresh process; prints its seconds, its peak work memory beyond
// the buffers and the float image, and the regions it entered.
int RunFirstPass(char** args) {
    const EnhanceParams params =
        Settings(std::atoi(args[0]), std::atoi(args[1]), std::atoi(args[2]), std::atoi(args[3]));
    const Photo& photo = ThePhoto();
    const int64_t peakBefore = probe::PeakResidentBytes();
    const auto start = std::chrono::steady_clock::now();
    ProcessImage(photo.desc, params);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    const int64_t image = int64_t{3} * 4 * kWidth * kHeight;
    const int64_t work = probe::PeakResidentBytes() - peakBefore - image;
    std::printf("%.6f %lld %lld\n", seconds.count(), static_cast<long long>(work),
                static_cast<long long>(kit::ParallelRegionsEntered()));
    return 0;
}

// Each iteration runs one pass in a new process: the OpenMP runtime starts, and every page of
// work memory is touched for the first time, as on the host's first run.
void BM_FirstPass(benchmark::State& state) {
    std::string command = "\"" + programPath + "\" " + kFirstPassOption;
    for (int32_t i = 0; i < 4; ++i)
        command += " " + std::to_string(state.range(i));
    double work = 0, regions = 0;
    for (auto _ : state) {
        double seconds = 0;
        long long bytes = 0, entered = 0;
        if (std::sscanf(probe::Output(command).c_str(), "%lf %lld %lld", &seconds, &bytes,
                        &entered) != 3) {
            state.SkipWithError("the child process reported nothing");
            return;
        }
        state.SetIterationTime(seconds);
        work += double(bytes) / 1e6;
        regions += double(entered);
    }
    ReportRate(state);
    state.counters["work MB"] = benchmark::Counter(work, benchmark::Counter::kAvgIterations);
    state.counters["regions"] = benchmark::Counter(regions, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FirstPass)
    ->ArgNames({"CHAN", "RADI", "HALO", "SHAD"})
    ->Args({1, 10, 1, 0})
    ->Args({3, 10, 1, 0})
    ->Args({2, 10, 1, 0})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// The imported image and its luminance, made once for the stage benchmarks.
struct Planes {
    Planes() : image(kWidth, kHeight, 3), luminance(kWidth, kHeight, 1) {
        kit::Init();
        Pre(&image, 0, &ThePhoto().desc);
        ExtractYChannelKe(luminance.Plane0(), image.Plane(0), image.Plane(1), image.Plane(2),
                          kHeight, kWidth, image.RowFloats());
    }
    KeImage image, luminance;
};

Planes& ThePlanes() {
    static Planes planes;
    return planes;
}

std::vector<uint8_t> Mask(int32_t radius) {
    return std::vector<uint8_t>(size_t(2 * radius + 1) * (2 * radius + 1), 1);
}

// Exchange: Pre into a new image, then Post of it.
void BM_StageExchange(benchmark::State& state) {
    const HostImageDesc& desc = ThePhoto().desc;
    for (auto _ : state) {
        KeImage image(kWidth, kHeight, 3);
        Pre(&image, 0, &desc);
        Post(&image, &image, 0.0f, 0, &desc, 0);
    }
    ReportRate(state);
}
BENCHMARK(BM_StageExchange)->Unit(benchmark::kMillisecond)->UseRealTime();

// Morphology: the local maximum and minimum of the luminance into new images.
void BM_StageMorphology(benchmark::State& state) {
    const int32_t radius = int32_t(state.range(0));
    const std::vector<uint8_t> mask = Mask(radius);
    const KeImage& luminance = ThePlanes().luminance;
    for (auto _ : state) {
        KeImage maximum, minimum;
        maximum.Dilate(luminance, mask.data(), 2 * radius + 1, 1);
        minimum.Erode(luminance, mask.data(), 2 * radius + 1, 1);
    }
    ReportRate(state);
}
BENCHMARK(BM_StageMorphology)
    ->ArgName("RADI")
    ->Arg(1)
    ->Arg(10)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Smoothing: both extremes blurred in place, and with halo the two high passes.
void BM_StageSmoothing(benchmark::State& state) {
    const int32_t radius = int32_t(state.range(0));
    const bool halo = state.range(1) != 0;
    KeImage maximum, minimum;
    maximum.CopyFrom(ThePlanes().luminance);
    minimum.CopyFrom(ThePlanes().luminance);
    const float sigma = 0.7f * float(radius);
    for (auto _ : state) {
        maximum.FastGaussBlur(maximum, sigma, 4);
        minimum.FastGaussBlur(minimum, sigma, 4);
        if (halo) {
            KeImage target(kWidth, kHeight, 1);
            target.HighPass(minimum, float(radius), 4);
            minimum.HighPass(maximum, float(radius), 4);
        }
    }
    ReportRate(state);
}
BENCHMARK(BM_StageSmoothing)
    ->ArgNames({"RADI", "HALO"})
    ->Args({1, 0})
    ->Args({10, 1})
    ->Args({50, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Kernels of the luminance flow: luminance into a new plane, auto levels, with halo the two
// overlays, and the change added to the three colour planes.
void BM_StageKernels(benchmark::State& state) {
    const bool halo = state.range(0) != 0;
    KeImage& image = ThePlanes().image;
    const KeImage& extreme = ThePlanes().luminance;
    const int32_t stride = image.RowFloats();
    for (auto _ : state) {
        KeImage luminance(kWidth, kHeight, 1), enhanced(kWidth, kHeight, 1);
        ExtractYChannelKe(luminance.Plane0(), image.Plane(0), image.Plane(1), image.Plane(2),
                          kHeight, kWidth, stride);
        if (halo) {
            KeImage autoLevels(kWidth, kHeight, 1);
            LocalAutoLevelsKe(luminance.Plane0(), extreme.Plane0(), extreme.Plane0(),
                              autoLevels.Plane0(), kHeight, stride);
            enhanced.Overlay(extreme, luminance);
            enhanced.Overlay(autoLevels, enhanced);
        } else {
            LocalAutoLevelsKe(luminance.Plane0(), extreme.Plane0(), extreme.Plane0(),
                              enhanced.Plane0(), kHeight, stride);
        }
        SetYChannelOutputKe(image.Plane(0), image.Plane(1), image.Plane(2), luminance.Plane0(),
                            enhanced.Plane0(), kHeight, kWidth, stride, 0.0f);
    }
    ReportRate(state);
}
BENCHMARK(BM_StageKernels)
    ->ArgName("HALO")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Tonal weighting of the enhanced luminance, in place as the flow does it.
void BM_StageTonalWeighting(benchmark::State& state) {
    KeImage enhanced;
    enhanced.CopyFrom(ThePlanes().luminance);
    for (auto _ : state)
        enhanced.TonalMask(ThePlanes().luminance, enhanced, 0.7f, 1.0f, 1.0f);
    ReportRate(state);
}
BENCHMARK(BM_StageTonalWeighting)->Unit(benchmark::kMillisecond)->UseRealTime();

// The tiled variant on the imported image: 400 x 400 tiles with their margins, one after
// another, into a separate output image.
void BM_RunTiled(benchmark::State& state) {
    KeImage& input = ThePlanes().image;
    KeImage output(kWidth, kHeight, 3);
    for (auto _ : state) {
        ContrastPipeline pipeline{};
        pipeline.image = &input;
        pipeline.outputTile = &output;
        pipeline.mode = state.range(0) == 1 ? ContrastMode::Luminance : ContrastMode::PerChannel;
        pipeline.radius = int32_t(state.range(1));
        pipeline.halo = state.range(2) != 0;
        pipeline.shadows = float(state.range(3));
        pipeline.RunTiled();
    }
    ReportRate(state);
}
BENCHMARK(BM_RunTiled)
    ->ArgNames({"CHAN", "RADI", "HALO", "SHAD"})
    ->Args({1, 10, 1, 0})
    ->Args({1, 1, 0, 0})
    ->Args({3, 10, 1, 0})
    ->Args({1, 10, 1, 30})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The whole-image import and export of the host's 16-bit samples, unscaled, on one thread.
void BM_HostImageRoundTrip(benchmark::State& state) {
    const HostImageDesc& desc = ThePhoto().desc;
    for (auto _ : state) {
        const std::unique_ptr<KeImage> image(ImportHostImage(&desc));
        image->ExportHostImage(&desc);
    }
    ReportRate(state);
}
BENCHMARK(BM_HostImageRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (argc == 6 && std::strcmp(argv[1], kFirstPassOption) == 0) return RunFirstPass(argv + 2);
#if defined(_WIN32)
    char path[MAX_PATH];
    programPath.assign(path, GetModuleFileNameA(nullptr, path, MAX_PATH));
#else
    programPath = argv[0];
#endif
    return vexa_bench::RunBenchmarks(argc, argv);
}
