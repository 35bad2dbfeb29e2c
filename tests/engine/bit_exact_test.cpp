// The engine's output, byte for byte, for a table of settings, depths, plane counts and image
// sizes, with one thread and with several. The expected digests were taken from the engine
// before its passes were fused and banded: any reordering of a sample's arithmetic shows here,
// and the Windows build must give the same bytes as the Linux one.
#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/process_image.h"

namespace {

constexpr int32_t kRowPadding = 12;  // bytes after each host row, which the engine never writes

struct OutputCase {
    const char* name;
    int32_t width, height, planes, depth;
    EnhanceParams params;
    uint64_t digest;
};

// Fixed integer noise, so the input is the same on every platform.
uint32_t NextNoise(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

// A photograph-like value in [0, 1]: gradients, bars, a bright band and noise; a few samples
// lie beyond the host's range.
float Sample(int32_t x, int32_t y, int32_t c, int32_t width, int32_t height, uint32_t& noise) {
    const float u = float(x) / float(width), v = float(y) / float(height);
    float value = 0.15f + 0.5f * u * v + 0.1f * float(c) + 0.2f * float((x / 3 + y / 5) % 4) / 4;
    if ((x + 2 * c) % 11 < 3) value += 0.3f;
    if (u + v > 1.1f && u + v < 1.3f) value = 0.95f;
    value += 0.06f * (float(NextNoise(noise)) / float(1 << 24) - 0.5f);
    return std::min(std::max(value, -0.02f), 1.05f);
}

int32_t SampleBytes(int32_t depth) {
    return depth == Depth8 ? 1 : depth == Depth16 ? 2 : 4;
}

struct Host {
    explicit Host(const OutputCase& c) {
        const int32_t channels = c.planes == 1 ? 1 : 3;
        const int32_t rowBytes = c.width * channels * SampleBytes(c.depth) + kRowPadding;
        input.assign(static_cast<size_t>(rowBytes) * c.height, 0);
        output.assign(input.size(), 0xAB);
        uint32_t noise = 2027u;
        for (int32_t y = 0; y < c.height; ++y) {
            uint8_t* row = &input[static_cast<size_t>(y) * rowBytes];
            for (int32_t i = 0; i < c.width * channels; ++i) {
                const float value = Sample(i / channels, y, i % channels, c.width, c.height, noise);
                Store(row, i, c.depth, value);
            }
        }
        desc = HostImageDesc{input.data(), output.data(), c.planes, rowBytes,
                             rowBytes,     c.width,       c.height, c.depth};
    }

    static void Store(uint8_t* row, int32_t i, int32_t depth, float value) {
        if (depth == Depth8) {
            row[i] = static_cast<uint8_t>(std::min(std::max(value, 0.0f), 1.0f) * 255.0f);
        } else if (depth == Depth16) {
            const auto sample = static_cast<uint16_t>(std::max(value, 0.0f) * 32768.0f);
            std::memcpy(row + 2 * i, &sample, 2);
        } else {
            std::memcpy(row + 4 * i, &value, 4);
        }
    }

    uint64_t Digest() const {  // FNV-1a over the whole output, row padding included
        uint64_t h = 14695981039346656037ull;
        for (uint8_t b : output)
            h = (h ^ b) * 1099511628211ull;
        return h;
    }

    std::vector<uint8_t> input, output;
    HostImageDesc desc;
};

EnhanceParams Settings(int32_t chan, int32_t radius, bool halo, int32_t intensity = 75,
                       float shad = 0, float midt = 0, float high = 0) {
    return EnhanceParams{chan, radius, intensity, shad, midt, high, uint8_t(halo ? 1 : 0), 0};
}

// Sides above 500 take the blur's reduced path from radius 5 or 6 on; 200 rows or more cut the
// exchange into four strips.
const OutputCase kCases[] = {
    {"OnePixel", 1, 1, 3, Depth16, Settings(1, 1, true), 0xb916f35dc84bb26b},
    {"TinyGreyPerChannel", 5, 3, 1, Depth8, Settings(3, 2, false), 0x2066f792e16deef},
    {"TinyTonal", 5, 3, 3, Depth8, Settings(1, 3, true, 75, 30), 0xa32156fa398e5042},
    {"SmallFloatPerChannel", 37, 23, 3, Depth32, Settings(3, 4, true), 0x14c8390f4e95f556},
    {"SmallGreyLuminance", 37, 23, 1, Depth16, Settings(1, 2, true, 75, 20, 40, 60),
     0xf1fd9c381bfd34c9},
    {"RadiusBeyondImage", 37, 23, 3, Depth16, Settings(1, 300, true), 0x510a62553bbc296b},
    {"Strips", 301, 217, 3, Depth16, Settings(1, 10, true), 0x691c01b3518a1daa},
    {"StripsTonal", 301, 217, 3, Depth16, Settings(1, 10, true, 75, 30, 20, 10),
     0xda96c7b14f813dcf},
    {"StripsPerChannelFull", 301, 217, 3, Depth8, Settings(3, 5, false, 100), 0x997a796de405a847},
    {"StripsFloatExtrapolated", 301, 217, 3, Depth32, Settings(1, 1, false, 150),
     0x2e827b4209712e8c},
    {"StripsPassThrough", 301, 217, 3, Depth16, Settings(2, 10, true), 0x3fd5a23cad7881d8},
    {"StripsGreyPerChannel", 301, 217, 1, Depth16, Settings(3, 7, true), 0x38ac88ccb45835cb},
    {"StripsIntensityZero", 301, 217, 3, Depth8, Settings(1, 4, true, 0), 0xb4599e3a48c77aa7},
    {"StripsIntensityNegative", 301, 217, 3, Depth16, Settings(3, 3, true, -50),
     0x48e1137fdea5f043},
    {"OddGreyTonal", 199, 201, 1, Depth8, Settings(1, 3, true, 75, 100, -50, 0),
     0xcae3e60cbfc75229},
    {"ReducedBlur", 640, 521, 3, Depth16, Settings(1, 10, true), 0x434de8143fcddaa4},
    {"ReducedBlurLargeRadius", 640, 521, 3, Depth16, Settings(1, 50, true), 0xf3326854565511a7},
    {"ReducedBlurPerChannel", 640, 521, 3, Depth8, Settings(3, 10, true), 0xcd6dbfd1df1f07f2},
    {"ReducedBlurTonalFloat", 640, 521, 1, Depth32, Settings(1, 6, false, 75, 30),
     0x6f300560d6bba62a},
    {"WideLow", 1030, 17, 3, Depth16, Settings(1, 20, true), 0xb7536dd5dd1137d3},
    {"NarrowTall", 13, 700, 3, Depth16, Settings(3, 3, true), 0x3cc3e67b9261c09b},
};

class BitExact : public ::testing::TestWithParam<OutputCase> {};

TEST_P(BitExact, OutputAsBefore) {
    const OutputCase& c = GetParam();
    const int32_t saved = omp_get_max_threads();
    for (const int32_t threads : {1, std::max(4, omp_get_num_procs())}) {
        omp_set_num_threads(threads);
        Host host(c);
        ProcessImage(host.desc, c.params);
        EXPECT_EQ(host.Digest(), c.digest)
            << c.name << " with " << threads << " threads: 0x" << std::hex << host.Digest();
    }
    omp_set_num_threads(saved);
}

INSTANTIATE_TEST_SUITE_P(Engine, BitExact, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
