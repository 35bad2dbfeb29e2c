// A test image with a frame of replicated edge pixels, built pixel by pixel.
#pragma once

#include <algorithm>
#include <cstdint>

#include "image/KeImage.h"

namespace framed_image {

// The input at (border, border) of a larger image; every frame pixel takes the value of the
// nearest input pixel.
inline void Frame(const KeImage& input, int32_t border, KeImage& framed) {
    framed.Allocate(input.Width() + 2 * border, input.Height() + 2 * border, input.PlaneCount());
    for (int32_t c = 0; c < input.PlaneCount(); ++c)
        for (int32_t y = 0; y < framed.Height(); ++y)
            for (int32_t x = 0; x < framed.Width(); ++x)
                framed.Pixel(c, x, y) = input.Pixel(c, std::clamp(x - border, 0, input.Width() - 1),
                                                    std::clamp(y - border, 0, input.Height() - 1));
}

}  // namespace framed_image
