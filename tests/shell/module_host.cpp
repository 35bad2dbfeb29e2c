/*
 * Produces the settings and pixels that module tests expect, by running the engine without the
 * module. DirectlyProcessed packs an area into a tight buffer, processes it and writes it back
 * over a copy of the image.
 */
#include "tests/shell/module_host.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/process_image.h"

namespace shelltest {

host::HostImage DirectlyProcessed(const host::HostImage& image, const host::Area& area,
                                  const EnhanceParams& params) {
    // At most three planes are processed; a fourth keeps its samples because the result starts as
    // a copy of the image.
    const int32_t planes = std::min(image.planes, 3);
    const size_t sample = image.SampleBytes();
    // Packed rows hold only the processed planes, while the image advances by PixelBytes, which
    // may cover more.
    const size_t rowBytes = area.Width() * planes * sample;
    std::vector<uint8_t> in(rowBytes * area.Height());
    for (int32_t y = 0; y < area.Height(); ++y)
        for (int32_t x = 0; x < area.Width(); ++x)
            std::memcpy(&in[y * rowBytes + x * planes * sample],
                        image.Row(area.top + y) + (area.left + x) * image.PixelBytes(),
                        planes * sample);
    std::vector<uint8_t> out(in.size());
    // 8 bits give code 0, 16 give 1, and any other depth gives 2.
    const int32_t depthCode = image.depth == 8 ? 0 : image.depth == 16 ? 1 : 2;
    ProcessImage(
        HostImageDesc{in.data(), out.data(), planes, static_cast<int32_t>(rowBytes),
                      static_cast<int32_t>(rowBytes), area.Width(), area.Height(), depthCode},
        params);
    host::HostImage result = image;
    for (int32_t y = 0; y < area.Height(); ++y)
        for (int32_t x = 0; x < area.Width(); ++x)
            std::memcpy(result.Row(area.top + y) + (area.left + x) * image.PixelBytes(),
                        &out[y * rowBytes + x * planes * sample], planes * sample);
    return result;
}

EnhanceParams DefaultSettings() {
    return EnhanceParams{1, 1, 75, 0.0f, 0.0f, 0.0f, 1, 0};
}

EnhanceParams ModuleTest::OfferSettings(int32_t channelMode, int32_t radius) {
    h.Scripting().Offer(
        {host::IntegerValue(kChan, channelMode), host::IntegerValue(kRadi, radius)});
    // The two offered values replace the defaults unchecked, so an out-of-range radius is returned
    // as given.
    EnhanceParams params = DefaultSettings();
    params.channelMode = channelMode;
    params.radius = radius;
    return params;
}

}  // namespace shelltest
