// A kit test plane with a frame of valid samples around its region, for the filters that read
// beyond the region's edges (in-memory borders), filled with random samples in [0, 1).
#pragma once

#include <cstdint>
#include <random>

#include "tests/kit/kit_test_support.h"

class FramedPlane {
  public:
    FramedPlane(int32_t width, int32_t height, int32_t margin = 0)
        : width(width),
          height(height),
          margin(margin),
          plane(width + 2 * margin, height + 2 * margin) {}

    kit::Size Size() const { return kit::Size{width, height}; }
    int32_t Step() const { return plane.Step(); }
    float* Origin() { return &plane.At(margin, margin); }
    // Sample (x, y) of the region; the frame lies at negative x, y and beyond the size.
    float& At(int32_t x, int32_t y) { return plane.At(x + margin, y + margin); }

    void FillRandom(uint32_t seed) {
        std::mt19937 gen(seed);
        std::uniform_real_distribution<float> dist(0.0f, 1.0f);
        plane.Fill([&](int64_t) { return dist(gen); });
    }

    // The regions hold the same bits.
    bool SameRegion(FramedPlane& other) {
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                if (!kittest::SameFloat(At(x, y), other.At(x, y))) return false;
            }
        }
        return true;
    }

    int32_t width;
    int32_t height;
    int32_t margin;

  private:
    kittest::TestPlane<float> plane;
};
