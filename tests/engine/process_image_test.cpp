#include "engine/process_image.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "image/KeImage.h"
#include "kit/alloc.h"
#include "kit/parallel.h"
#include "kit/status.h"
#include "tests/engine/reference_model.h"
#include "tests/engine/test_images.h"

namespace {

constexpr uint8_t kUnwritten = 0xAB;
constexpr int32_t kRowPadding = 12;  // bytes after every host row, never read or written

int32_t SampleBytes(int32_t depth) {
    return depth == Depth8 ? 1 : depth == Depth16 ? 2 : 4;
}

// Host input and output buffers of interleaved rows with padding after each row.
struct HostBuffers {
    HostBuffers(int32_t width, int32_t height, int32_t planes, int32_t depth) {
        const int32_t rowBytes = width * (planes == 1 ? 1 : 3) * SampleBytes(depth) + kRowPadding;
        input.assign(static_cast<size_t>(rowBytes) * height, 0);
        output.assign(input.size(), kUnwritten);
        desc = HostImageDesc{input.data(), output.data(), planes, rowBytes,
                             rowBytes,     width,         height, depth};
    }

    // Fills the input with the image quantised to the host's depth and range.
    void Store(const reference::Image& image) {
        std::vector<uint8_t> staging(input.size(), 0);
        HostImageDesc to = desc;
        to.outputData = staging.data();
        reference::Image scaled = image;
        reference::Export(scaled, to);
        for (int32_t y = 0; y < desc.height; ++y) {
            const size_t row = static_cast<size_t>(y) * desc.inputRowBytes;
            std::memcpy(&input[row], &staging[row], desc.inputRowBytes - kRowPadding);
        }
    }

    // The largest difference between this output and another, sample by sample.
    double MaxDifference(const std::vector<uint8_t>& other) const {
        double worst = 0;
        const int32_t bytes = SampleBytes(desc.depthCode);
        const int32_t samples = (desc.inputRowBytes - kRowPadding) / bytes;
        for (int32_t y = 0; y < desc.height; ++y) {
            for (int32_t i = 0; i < samples; ++i) {
                const size_t at = static_cast<size_t>(y) * desc.outputRowBytes + i * bytes;
                worst = std::fmax(worst, std::fabs(Sample(output, at) - Sample(other, at)));
            }
        }
        return worst;
    }

    double Sample(const std::vector<uint8_t>& buffer, size_t at) const {
        if (desc.depthCode == Depth8) return buffer[at];
        if (desc.depthCode == Depth16) {
            uint16_t v;
            std::memcpy(&v, &buffer[at], 2);
            return v;
        }
        float f;
        std::memcpy(&f, &buffer[at], 4);
        return std::isnan(f) ? INFINITY : f;
    }

    bool PaddingUntouched() const {
        for (int32_t y = 0; y < desc.height; ++y) {
            const size_t end = static_cast<size_t>(y + 1) * desc.outputRowBytes;
            for (size_t i = end - kRowPadding; i < end; ++i)
                if (output[i] != kUnwritten) return false;
        }
        return true;
    }

    bool OutputUnwritten() const {
        for (uint8_t b : output)
            if (b != kUnwritten) return false;
        return true;
    }

    std::vector<uint8_t> input, output;
    HostImageDesc desc;
};

EnhanceParams Params(int32_t chan, int32_t radius, int32_t intensity, float shad, float midt,
                     float high, bool halo) {
    return EnhanceParams{chan, radius, intensity, shad, midt, high, uint8_t(halo), 0};
}

struct EndToEndCase {
    const char* name;
    int32_t width, height, planes, depth;
    EnhanceParams params;
};

void PrintTo(const EndToEndCase& c, std::ostream* os) {
    *os << c.name;
}

class EndToEnd : public ::testing::TestWithParam<EndToEndCase> {};

// The host output against the plain model run from the same host input. Integer samples may
// differ by one step where the float result lies on a truncation boundary.
TEST_P(EndToEnd, OutputMatchesThePlainModel) {
    const EndToEndCase& ec = GetParam();
    HostBuffers host(ec.width, ec.height, ec.planes, ec.depth);
    host.Store(testing_images::Synthetic(ec.width, ec.height, ec.planes, 21));
    ProcessImage(host.desc, ec.params);

    std::vector<uint8_t> expected(host.output.size(), kUnwritten);
    HostImageDesc model = host.desc;
    model.outputData = expected.data();
    reference::Export(reference::Enhance(reference::Import(model), ec.params), model);

    EXPECT_LE(host.MaxDifference(expected), ec.depth == Depth32 ? 5e-5 : 1.0);
    EXPECT_TRUE(host.PaddingUntouched());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndToEnd,
    ::testing::Values(
        EndToEndCase{"LuminanceHalo16", 31, 17, 3, Depth16, Params(1, 2, 75, 0, 0, 0, true)},
        EndToEndCase{"LuminanceTonal16", 31, 17, 3, Depth16, Params(1, 3, 90, 40, 0, 20, false)},
        EndToEndCase{"LuminanceTonalHaloFloat", 27, 13, 3, Depth32,
                     Params(1, 2, 100, 0, 35, 70, true)},
        EndToEndCase{"LuminanceGrey16", 33, 21, 1, Depth16, Params(1, 2, 75, 0, 30, 0, true)},
        EndToEndCase{"PerChannelHalo8", 29, 23, 3, Depth8, Params(3, 1, 75, 0, 0, 0, true)},
        EndToEndCase{"PerChannelFloat", 29, 23, 3, Depth32, Params(3, 2, 150, 0, 0, 0, false)},
        EndToEndCase{"PerChannelGreyFloat", 33, 21, 1, Depth32, Params(3, 4, 60, 0, 0, 0, true)},
        EndToEndCase{"FourStrips16", 19, 203, 3, Depth16, Params(1, 2, 80, 10, 0, 0, true)}),
    [](const auto& info) { return std::string(info.param.name); });

struct AmountCase {
    const char* name;
    int32_t chan, intensity;
};

void PrintTo(const AmountCase& c, std::ostream* os) {
    *os << c.name;
}

class IntensityAmount : public ::testing::TestWithParam<AmountCase> {};

// The amount k = (float) INTS x 0.01f is single precision: for INTS 5, 23 and many more it is
// not the float nearest INTS / 100. A float document passes import and export unchanged, so its
// output is the float arithmetic of that k exactly: luminance mode adds (Y' - Y) k to every
// colour plane, Y = (R / 4 + G / 2) + B / 4; per-channel mode gives c (1 - k) + LC(c) k.
TEST_P(IntensityAmount, FloatOutputIsTheSinglePrecisionBlend) {
    const AmountCase& ac = GetParam();
    constexpr int32_t kWidth = 64, kHeight = 48, kRadius = 3;
    const reference::Image source = testing_images::Synthetic(kWidth, kHeight, 3, 14);
    HostBuffers host(kWidth, kHeight, 3, Depth32);
    host.Store(source);
    ProcessImage(host.desc, Params(ac.chan, kRadius, ac.intensity, 0, 0, 0, true));

    KeImage image;
    testing_images::Load(source, image);
    const float k = static_cast<float>(ac.intensity) * 0.01f;
    reference::Image expected = source;
    if (ac.chan == 1) {
        KeImage luminance(kWidth, kHeight, 1);
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x)
                luminance.Pixel(0, x, y) =
                    (0.25f * image.Pixel(0, x, y) + 0.5f * image.Pixel(1, x, y)) +
                    0.25f * image.Pixel(2, x, y);
        KeImage enhanced;
        enhanced.LocalContrast(luminance, kRadius, true);
        for (int32_t c = 0; c < 3; ++c)
            for (int32_t y = 0; y < kHeight; ++y)
                for (int32_t x = 0; x < kWidth; ++x) {
                    const float d = (enhanced.Pixel(0, x, y) - luminance.Pixel(0, x, y)) * k;
                    expected[c].at(x, y) = image.Pixel(c, x, y) + d;
                }
    } else {
        for (int32_t c = 0; c < 3; ++c) {
            KeImage enhanced;
            enhanced.LocalContrast(image.Channel(c), kRadius, true);
            for (int32_t y = 0; y < kHeight; ++y)
                for (int32_t x = 0; x < kWidth; ++x) {
                    const float kept = image.Pixel(c, x, y) * (1.0f - k);
                    expected[c].at(x, y) = kept + enhanced.Pixel(0, x, y) * k;
                }
        }
    }
    std::vector<uint8_t> want(host.output.size(), kUnwritten);
    HostImageDesc to = host.desc;
    to.outputData = want.data();
    reference::Export(expected, to);
    EXPECT_EQ(host.MaxDifference(want), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, IntensityAmount,
                         ::testing::Values(AmountCase{"Luminance5", 1, 5},
                                           AmountCase{"Luminance23", 1, 23},
                                           AmountCase{"PerChannel5", 3, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// CHAN 2 imports and exports only: every 8-bit and 16-bit value and any float come back.
TEST(ProcessImage, PassThroughReturnsTheInput) {
    for (int32_t depth : {Depth8, Depth16, Depth32}) {
        for (int32_t chan : {2, 0, 4, -1}) {
            HostBuffers host(64, 43, 3, depth);
            const int32_t bytes = SampleBytes(depth);
            for (int32_t y = 0; y < 43; ++y) {
                for (int32_t i = 0; i < 64 * 3; ++i) {
                    uint8_t* at =
                        &host.input[static_cast<size_t>(y) * host.desc.inputRowBytes + i * bytes];
                    const uint32_t n = static_cast<uint32_t>(y * 64 * 3 + i);
                    if (depth == Depth8) *at = static_cast<uint8_t>(n);
                    if (depth == Depth16) {
                        const uint16_t v = static_cast<uint16_t>(n * 7);
                        std::memcpy(at, &v, 2);
                    }
                    if (depth == Depth32) {
                        const float f = static_cast<float>(n) * 0.37f - 900.0f;
                        std::memcpy(at, &f, 4);
                    }
                }
            }
            ProcessImage(host.desc, Params(chan, 3, 75, 0, 0, 0, true));
            EXPECT_EQ(host.MaxDifference(host.input), 0.0) << "depth " << depth << " CHAN " << chan;
        }
    }
}

TEST(ProcessImage, RadiusZeroEndsWithoutOutput) {
    for (int32_t chan : {1, 3}) {
        HostBuffers host(15, 9, 3, Depth16);
        host.Store(testing_images::Synthetic(15, 9, 3, 2));
        const int64_t live = kit::LiveAllocations();
        EXPECT_THROW(ProcessImage(host.desc, Params(chan, 0, 75, 0, 0, 0, true)), IppStatus);
        EXPECT_TRUE(host.OutputUnwritten());
        EXPECT_EQ(kit::LiveAllocations(), live);
    }
}

// The host keeps the module loaded between runs: a run, finished or failed, keeps no work
// planes cached (these planes are large enough to be kept for reuse within the run).
TEST(ProcessImage, RunsGiveTheirWorkMemoryBack) {
    for (int32_t radius : {3, 0}) {
        HostBuffers host(1100, 1000, 3, Depth8);
        try {
            ProcessImage(host.desc, Params(3, radius, 75, 0, 0, 0, true));
        } catch (IppStatus) {
            EXPECT_EQ(radius, 0);
        }
        EXPECT_EQ(kit::CachedMemoryBytes(), 0) << "radius " << radius;
    }
}

#if defined(__linux__)
// Threads of the process, as the kernel lists them.
int32_t ThreadsOfProcess() {
    int32_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        (void)entry;
        ++count;
    }
    return count;
}

// Released workers leave the kernel's list a moment after the run returns; waits for the count
// to come down to `expected` (for a few seconds at most) and gives the count it ends with.
int32_t ThreadsOnceSettled(int32_t expected) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int32_t count = ThreadsOfProcess();
    while (count > expected && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        count = ThreadsOfProcess();
    }
    return count;
}

// Idle OpenMP workers would spin on the host's processors after the entry returns and stay alive
// between runs: a run that shared its work among threads ends them.
TEST(ProcessImage, RunsLeaveNoWorkerThreads) {
    const int32_t saved = omp_get_max_threads();
    omp_set_num_threads(4);
    kit::ReleaseThreads();
    const int32_t before = ThreadsOfProcess();
    const int64_t regions = kit::ParallelRegionsEntered();
    HostBuffers host(1100, 1000, 3, Depth16);
    ProcessImage(host.desc, Params(1, 3, 75, 0, 0, 0, true));
    EXPECT_GT(kit::ParallelRegionsEntered(), regions);
    EXPECT_EQ(ThreadsOnceSettled(before), before);
    omp_set_num_threads(saved);
}
#endif

// Whichever allocation fails, the run ends with an exception and every block is released.
TEST(ProcessImage, AnyFailedAllocationLeaksNothing) {
    for (int32_t chan : {1, 3}) {
        for (int64_t failing = 1;; ++failing) {
            HostBuffers host(24, 11, 3, Depth16);
            host.Store(testing_images::Synthetic(24, 11, 3, 5));
            const int64_t live = kit::LiveAllocations();
            kit::FailAllocation(failing);
            bool threw = false;
            try {
                ProcessImage(host.desc, Params(chan, 2, 75, 30, 0, 0, true));
            } catch (...) {
                threw = true;
            }
            kit::FailAllocation(0);
            EXPECT_EQ(kit::LiveAllocations(), live) << "CHAN " << chan << " failing " << failing;
            if (!threw) break;
        }
    }
}

}  // namespace
