// Sample access of the host's documents.
#include "tools/host_image.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace host {
namespace {

// Beyond any machine's memory, and small enough that the byte count cannot overflow.
constexpr uint64_t kMaxSamples = uint64_t{1} << 36;

}  // namespace

ImageTooLarge::ImageTooLarge(int64_t width, int64_t height, int64_t planes)
    : std::runtime_error("image of " + std::to_string(width) + " x " + std::to_string(height) +
                         " x " + std::to_string(planes) + " samples is too large") {}

HostImage HostImage::Blank(int32_t width, int32_t height, int32_t planes, int32_t depth) {
    HostImage image;
    image.width = width;
    image.height = height;
    image.planes = planes;
    image.depth = depth;
    // Negative sizes count as zero and give an empty image. With at most 4 planes, the product of
    // 32-bit sizes stays below 2^64.
    const uint64_t samples = uint64_t(std::max(width, 0)) * uint64_t(std::max(height, 0)) *
                             uint64_t(std::max(planes, 0));
    if (samples > kMaxSamples) throw ImageTooLarge(width, height, planes);
    try {
        image.samples.assign(samples * image.SampleBytes(), 0);
    } catch (const std::bad_alloc&) {
        // Callers get one exception type, whether the limit or the allocator refused.
        throw ImageTooLarge(width, height, planes);
    }
    return image;
}

double HostImage::Sample(int32_t x, int32_t y, int32_t plane) const {
    // For 3 planes at 16 bits, plane 1 of pixel 2 is at byte 2 * 6 + 1 * 2 = 14 of its row.
    const uint8_t* at = Row(y) + x * PixelBytes() + plane * SampleBytes();
    switch (depth) {
        case 8:
            return *at;
        case 16: {
            uint16_t v;
            // Copied rather than cast, because the byte buffer may not be read through a uint16_t
            // pointer.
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
    // Floats are stored as given, without rounding or limits.
    if (depth == 32) {
        const float v = static_cast<float>(value);
        std::memcpy(at, &v, 4);
        return;
    }
    const double top = depth == 8 ? 255.0 : 65535.0;
    // At depth 8, 300 becomes 255 and 2.5 becomes 3. fmax drops a NaN in favour of 0.0, so the
    // cast to an integer is always in range.
    const double v = std::fmin(std::fmax(std::round(value), 0.0), top);
    if (depth == 8) {
        *at = static_cast<uint8_t>(v);
    } else {
        const uint16_t s = static_cast<uint16_t>(v);
        std::memcpy(at, &s, 2);
    }
}

// Differs from the 16-bit limit in SetSample, which is 65535.
double HostRangeMax(int32_t depth) {
    return depth == 8 ? 255.0 : depth == 16 ? 32768.0 : 1.0;
}

}  // namespace host
