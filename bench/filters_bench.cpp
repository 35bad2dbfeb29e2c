// Megapixels per second of the image filters on a 6000 x 4000 float plane, each with all
// threads and with one: dilation with a full square mask, the Gaussian blur (into a separate
// image and in place), the fast blur in place as the local-contrast core runs it, a resize to
// half size and back, and the convolution filters (recursive Gaussian, box means, separable
// filter, transposition).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bench/image_bench_support.h"
#include "bench/support/run_benchmarks.h"
#include "image/KeImage.h"
#include "image/Kernel1D.h"

namespace {

constexpr int32_t kWidth = 6000;
constexpr int32_t kHeight = 4000;

const KeImage& Source() {
    static KeImage image(kWidth, kHeight, 1);
    static const bool filled = [] {
        for (int32_t y = 0; y < kHeight; ++y) {
            for (int32_t x = 0; x < kWidth; ++x)
                image.Pixel(0, x, y) = static_cast<float>((x * 7 + y * 13) % 256) / 255.0f;
        }
        return true;
    }();
    (void)filled;
    return image;
}

// Every case processes one full-size image per iteration.
void Report(benchmark::State& state) {
    ReportMegapixels(state, double{kWidth} * kHeight);
}

void Dilate(benchmark::State& state) {
    SetUpThreads(state);
    const int32_t n = 2 * static_cast<int32_t>(state.range(1)) + 1;
    const std::vector<uint8_t> mask(static_cast<size_t>(n) * n, 1);
    KeImage target(kWidth, kHeight, 1);
    for (auto _ : state)
        target.Dilate(Source(), mask.data(), n, 1);
    Report(state);
}

// Second argument: sigma x 10; third: 1 for in place.
void GaussBlur(benchmark::State& state) {
    SetUpThreads(state);
    const float sigma = static_cast<float>(state.range(1)) / 10.0f;
    KeImage target(kWidth, kHeight, 1);
    target.CopyFrom(Source());
    const KeImage& src = state.range(2) ? target : Source();
    for (auto _ : state)
        target.GaussBlur(src, sigma, 4, 1);
    Report(state);
}

void FastGaussBlur(benchmark::State& state) {
    SetUpThreads(state);
    const float sigma = static_cast<float>(state.range(1)) / 10.0f;
    KeImage target(kWidth, kHeight, 1);
    target.CopyFrom(Source());
    for (auto _ : state)
        target.FastGaussBlur(target, sigma, 4);
    Report(state);
}

void ResizeHalfAndBack(benchmark::State& state) {
    SetUpThreads(state);
    KeImage half(kWidth / 2, kHeight / 2, 1);
    KeImage back(kWidth, kHeight, 1);
    for (auto _ : state) {
        half.Resize(Source(), half.Size());
        back.Resize(half, back.Size());
    }
    Report(state);
}

// The recursive Gaussian in place, as the padded core runs it; its cost does not depend on sigma.
void RecursiveGauss(benchmark::State& state) {
    SetUpThreads(state);
    KeImage target(kWidth, kHeight, 1);
    target.CopyFrom(Source());
    for (auto _ : state)
        target.RecursiveGauss(target, 7.0);
    Report(state);
}

// Second argument: the radius.
void BoxBlur(benchmark::State& state) {
    SetUpThreads(state);
    KeImage target(kWidth, kHeight, 1);
    for (auto _ : state)
        target.BoxBlur(Source(), static_cast<int32_t>(state.range(1)));
    Report(state);
}

void GaussByBoxes(benchmark::State& state) {
    SetUpThreads(state);
    KeImage target(kWidth, kHeight, 1);
    for (auto _ : state)
        target.GaussByBoxes(Source(), 5.0f, 3);
    Report(state);
}

// Second argument: the kernel radius of a Gaussian of sigma radius / 2.
void SeparableFilter(benchmark::State& state) {
    SetUpThreads(state);
    const int32_t r = static_cast<int32_t>(state.range(1));
    const Kernel1D kernel(1, r, std::max(1, r / 2));
    KeImage target(kWidth, kHeight, 1);
    for (auto _ : state)
        target.SeparableFilter(Source(), kernel);
    Report(state);
}

void Transpose(benchmark::State& state) {
    SetUpThreads(state);
    KeImage target(kHeight, kWidth, 1);
    for (auto _ : state)
        target.Transpose(Source());
    Report(state);
}

}  // namespace

BENCHMARK(Dilate)
    ->ArgNames({"threads", "r"})
    ->ArgsProduct({{0, 1}, {1, 10, 50}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(GaussBlur)
    ->ArgNames({"threads", "sigma10", "inPlace"})
    ->ArgsProduct({{0, 1}, {7, 35, 70}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(FastGaussBlur)
    ->ArgNames({"threads", "sigma10"})
    ->ArgsProduct({{0, 1}, {70, 350}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(ResizeHalfAndBack)
    ->ArgNames({"threads"})
    ->Args({0})
    ->Args({1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(RecursiveGauss)
    ->ArgNames({"threads"})
    ->Args({0})
    ->Args({1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BoxBlur)
    ->ArgNames({"threads", "r"})
    ->ArgsProduct({{0, 1}, {5, 50}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(GaussByBoxes)
    ->ArgNames({"threads"})
    ->Args({0})
    ->Args({1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(SeparableFilter)
    ->ArgNames({"threads", "r"})
    ->ArgsProduct({{0, 1}, {5}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(Transpose)
    ->ArgNames({"threads"})
    ->Args({0})
    ->Args({1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
    return vexa_bench::RunBenchmarks(argc, argv);
}
