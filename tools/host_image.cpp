// Sample access of the host's documents.
#include "tools/host_image.h"

#include <cmath>
#include <cstring>

namespace host {

HostImage HostImage::Blank(int32_t width, int32_t height, int32_t planes, int32_t depth) {
    HostImage image;
    image.width = width;
    image.height = height;
    image.planes = planes;
    image.depth = depth;
    image.samples.assign(image.RowBytes() * static_cast<size_t>(height), 0);
    return image;
}

double HostImage::Sample(int32_t x, int32_t y, int32_t plane) const {
    const uint8_t* at = Row(y) + x * PixelBytes() + plane * SampleBytes();
    switch (depth) {
        case 8:
            return *at;
        case 16: {
            uint16_t v;
            std::memcpy(&v, at, 2);
            return v;
        }
        default: {
            float v;
            std::memcpy(&v, at, 4);
            return v;
        }
    }
}

void HostImage::SetSample(int32_t x, int32_t y, int32_t plane, double value) {
    uint8_t* at = Row(y) + x * PixelBytes() + plane * SampleBytes();
    if (depth == 32) {
        const float v = static_cast<float>(value);
        std::memcpy(at, &v, 4);
        return;
    }
    const double top = depth == 8 ? 255.0 : 65535.0;
    const double v = std::fmin(std::fmax(std::round(value), 0.0), top);
    if (depth == 8) {
        *at = static_cast<uint8_t>(v);
    } else {
        const uint16_t s = static_cast<uint16_t>(v);
        std::memcpy(at, &s, 2);
    }
}

double HostRangeMax(int32_t depth) {
    return depth == 8 ? 255.0 : depth == 16 ? 32768.0 : 1.0;
}

}  // namespace host
