// Test helpers: fill an image from a formula and read samples back.
#pragma once

#include <cstdint>

#include "image/KeImage.h"

// Sets sample (x, y) of every plane c to fn(c, x, y).
template <class Fn>
void FillImage(KeImage& image, Fn fn) {
    for (int32_t c = 0; c < image.PlaneCount(); ++c)
        for (int32_t y = 0; y < image.Height(); ++y)
            for (int32_t x = 0; x < image.Width(); ++x)
                image.Pixel(c, x, y) = fn(c, x, y);
}

// Calls check(c, x, y, sample) for every sample of the image.
template <class Check>
void ForEachSample(const KeImage& image, Check check) {
    for (int32_t c = 0; c < image.PlaneCount(); ++c)
        for (int32_t y = 0; y < image.Height(); ++y)
            for (int32_t x = 0; x < image.Width(); ++x)
                check(c, x, y, image.Pixel(c, x, y));
}
