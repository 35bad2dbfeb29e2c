// A document as the host holds it: interleaved rows of 1 to 4 planes at 8, 16 or 32 bits per
// sample. 16-bit samples use the host's range 0..32768; floats 0..1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace host {

struct HostImage {
    int32_t width = 0;
    int32_t height = 0;
    int32_t planes = 0;
    int32_t depth = 8;             // bits per sample
    std::vector<uint8_t> samples;  // packed rows, no padding

    // Throws ImageTooLarge when the samples cannot be had.
    static HostImage Blank(int32_t width, int32_t height, int32_t planes, int32_t depth);

    int32_t SampleBytes() const { return depth / 8; }
    size_t PixelBytes() const { return static_cast<size_t>(planes) * SampleBytes(); }
    size_t RowBytes() const { return static_cast<size_t>(width) * PixelBytes(); }
    uint8_t* Row(int32_t y) { return samples.data() + static_cast<size_t>(y) * RowBytes(); }
    const uint8_t* Row(int32_t y) const {
        return samples.data() + static_cast<size_t>(y) * RowBytes();
    }

    // A sample in the host's range of the depth.
    double Sample(int32_t x, int32_t y, int32_t plane) const;
    // Stores a value in the host's range: integers rounded and saturated to the sample type.
    void SetSample(int32_t x, int32_t y, int32_t plane, double value);
};

// An image whose buffers cannot be allocated.
class ImageTooLarge : public std::runtime_error {
  public:
    ImageTooLarge(int64_t width, int64_t height, int64_t planes);
};

// The largest sample of the host's range: 255, 32768 or 1.
double HostRangeMax(int32_t depth);

}  // namespace host
