// Megapixels per second of the image model's colour and tone operations on a 6000 x 4000
// three-plane float image, with all threads and with one: RGB to Lab and back in place, the
// CIE94 difference from a reference colour, the sigmoidal contrast curve and its inverse, and
// the unsharp mask.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/image_bench_support.h"
#include "bench/support/run_benchmarks.h"
#include "image/KeImage.h"

namespace {

constexpr int32_t kWidth = 6000;
constexpr int32_t kHeight = 4000;

void FillPhoto(KeImage& image) {
    for (int32_t c = 0; c < image.PlaneCount(); ++c)
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x)
                image.Pixel(c, x, y) = static_cast<float>((x * 7 + y * 13 + c * 61) % 256) / 255.0f;
}

// Every case processes one full-size image per iteration.
void Report(benchmark::State& state) {
    ReportMegapixels(state, double{kWidth} * kHeight);
}

void LabRoundTrip(benchmark::State& state) {
    SetUpThreads(state);
    KeImage image(kWidth, kHeight, 3);
    FillPhoto(image);
    for (auto _ : state) {
        image.RgbToLab();
        image.LabToRgb();
    }
    Report(state);
}

void ColourDifference94(benchmark::State& state) {
    SetUpThreads(state);
    KeImage lab(kWidth, kHeight, 3);
    FillPhoto(lab);
    lab.RgbToLab();
    const LabColour reference{50.0f, 10.0f, -20.0f};
    const Cie94Weights weights{1.0f, 1.0f, 1.0f};
    KeImage difference(KeSize{kWidth, kHeight});
    for (auto _ : state)
        difference.ColourDifference94(&lab, &reference, &weights);
    Report(state);
}

void SigmoidalContrast(benchmark::State& state) {
    SetUpThreads(state);
    KeImage image(kWidth, kHeight, 3);
    FillPhoto(image);
    for (auto _ : state) {
        image.SigmoidalContrast(6.0f);
        image.SigmoidalContrast(-6.0f);
    }
    Report(state);
}

void UnsharpMask(benchmark::State& state) {
    SetUpThreads(state);
    KeImage src(kWidth, kHeight, 3);
    FillPhoto(src);
    KeImage target(kWidth, kHeight, 3);
    for (auto _ : state)
        target.UnsharpMask(src, 80.0f, 2.0f, 0.01f);
    Report(state);
}

void Threads(benchmark::internal::Benchmark* b) {
    b->ArgName("threads")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(LabRoundTrip)->Apply(Threads);
BENCHMARK(ColourDifference94)->Apply(Threads);
BENCHMARK(SigmoidalContrast)->Apply(Threads);
BENCHMARK(UnsharpMask)->Apply(Threads);

}  // namespace

int main(int argc, char** argv) {
    return vexa_bench::RunBenchmarks(argc, argv);
}
