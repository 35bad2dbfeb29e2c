// Engine throughput on a synthetic 6000 x 4000 16-bit RGB photograph: whole ProcessImage runs,
// and the luminance flow stage by stage (exchange, morphology, smoothing, kernels, tonal
// weighting), each stage allocating what the flow allocates. Rates are megapixels per second
// of the full image.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/exchange.h"
#include "engine/kernels.h"
#include "engine/process_image.h"
#include "image/KeImage.h"
#include "kit/dispatch.h"

namespace {

constexpr int32_t kWidth = 6000;
constexpr int32_t kHeight = 4000;

// Smooth gradients, soft waves, hard-edged blocks and noise, in the host's range 0..32768.
struct Photo {
    Photo() : input(size_t{3} * kWidth * kHeight), output(input.size()) {
#pragma omp parallel for schedule(static)
        for (int32_t y = 0; y < kHeight; ++y) {
            uint32_t noise = 12345u + 7919u * static_cast<uint32_t>(y);  // fixed per row
            for (int32_t x = 0; x < kWidth; ++x) {
                const float u = float(x) / kWidth, v = float(y) / kHeight;
                const bool block = ((x / 370) + (y / 290)) % 5 == 0;
                for (int32_t c = 0; c < 3; ++c) {
                    noise = noise * 1664525u + 1013904223u;
                    float value = 0.2f + 0.4f * u * (1 - v) + 0.1f * c +
                                  0.1f * std::sin(20 * u + 13 * v + c) + (block ? 0.3f : 0.0f) +
                                  0.04f * (float(noise >> 8) / float(1 << 24) - 0.5f);
                    value = std::fmin(std::fmax(value, 0.0f), 1.0f);
                    input[(size_t(y) * kWidth + x) * 3 + c] = uint16_t(value * 32768.0f);
                }
            }
        }
        desc = HostImageDesc{reinterpret_cast<const uint8_t*>(input.data()),
                             reinterpret_cast<uint8_t*>(output.data()),
                             3,
                             kWidth * 6,
                             kWidth * 6,
                             kWidth,
                             kHeight,
                             Depth16};
    }

    std::vector<uint16_t> input, output;
    HostImageDesc desc;
};

const Photo& ThePhoto() {
    static const Photo photo;
    return photo;
}

void ReportRate(benchmark::State& state) {
    state.counters["MP/s"] =
        benchmark::Counter(double(kWidth) * kHeight * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kIsIterationInvariant);
}

void BM_ProcessImage(benchmark::State& state) {
    const EnhanceParams params{int32_t(state.range(0)),
                               int32_t(state.range(1)),
                               75,
                               float(state.range(3)),
                               0.0f,
                               0.0f,
                               uint8_t(state.range(2)),
                               0};
    for (auto _ : state)
        ProcessImage(ThePhoto().desc, params);
    ReportRate(state);
}
BENCHMARK(BM_ProcessImage)
    ->ArgNames({"CHAN", "RADI", "HALO", "SHAD"})
    ->Args({1, 10, 1, 0})
    ->Args({1, 1, 0, 0})
    ->Args({3, 10, 1, 0})
    ->Args({1, 50, 1, 0})
    ->Args({1, 10, 1, 30})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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

}  // namespace
