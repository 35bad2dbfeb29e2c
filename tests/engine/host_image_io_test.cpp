/*
 * Drives the conversion between interleaved host rows and a planar KeImage in both directions, and
 * checks sample values, saturation, refused descriptors and failing allocations. A test builds an
 * input and an output HostRows and a descriptor that points into both, so the two buffers have to
 * outlive each conversion that uses it. Import reads the first buffer and export writes the
 * second, which is then compared with the input, with expected values or with its fill byte.
 */
#include "engine/host_image_io.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/alloc.h"
#include "tests/engine/host_rows.h"

namespace {

using host_rows::HostRows;

// Differs from the 0xA5 that fills the input's spare bytes, so an export that copied whole rows,
// padding included, would be noticed.
constexpr uint8_t kOutputPad = 0x5A;

// `extra` is the number of spare bytes after the samples of a row: 17 one-byte samples with extra
// 7 make rows of 24 bytes.
struct IoCase {
    int32_t depthCode, planes, width, height, extra;
};

class WholeImage : public ::testing::TestWithParam<IoCase> {};

// The planes hold the host's sample values, and the export into a buffer laid out like the
// input gives every sample back, leaving the spare row bytes alone.
TEST_P(WholeImage, ImportHoldsTheSampleValuesAndExportGivesThemBack) {
    const IoCase& c = GetParam();
    HostRows in(c.width, c.height, c.planes, c.depthCode, c.extra, 0xA5);
    HostRows out(c.width, c.height, c.planes, c.depthCode, c.extra, kOutputPad);
    const int32_t count = c.width * c.height * c.planes;
    host_rows::FillSamples(in, count, c.depthCode);
    const HostImageDesc desc =
        host_rows::Describe(in, out, c.planes, c.width, c.height, c.depthCode);

    // The import hands over ownership of the image. The unique_ptr also frees it when a failed
    // ASSERT returns from the test early.
    const std::unique_ptr<KeImage> image(ImportHostImage(&desc));
    ASSERT_EQ(image->PlaneCount(), c.planes);
    ASSERT_EQ(image->Width(), c.width);
    ASSERT_EQ(image->Height(), c.height);
    for (int32_t i = 0; i < count; ++i) {
        // Sample i belongs to plane i % planes of pixel i / planes. With 3 planes and width 16,
        // sample 50 is plane 2 of pixel 16, which lies at x 0, y 1.
        const int32_t pixel = i / c.planes;
        ASSERT_EQ(image->Pixel(i % c.planes, pixel % c.width, pixel / c.width),
                  host_rows::HostSample(i, c.depthCode).value)
            << "sample " << i;
    }
    image->ExportHostImage(&desc);
    for (int32_t y = 0; y < c.height; ++y) {
        // Both buffers were built with the same width, planes, depth and extra, so one row offset
        // serves for both.
        const size_t row = static_cast<size_t>(y) * in.rowBytes;
        ASSERT_EQ(std::memcmp(&out.bytes[row], &in.bytes[row], in.packedBytes), 0) << "row " << y;
        for (int32_t b = in.packedBytes; b < in.rowBytes; ++b)
            ASSERT_EQ(out.bytes[row + b], kOutputPad) << "row " << y << " spare byte " << b;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Depths, WholeImage,
    ::testing::Values(IoCase{Depth8, 1, 17, 23, 7}, IoCase{Depth8, 3, 16, 9, 5},
                      IoCase{Depth16, 1, 9, 31, 6}, IoCase{Depth16, 3, 19, 14, 2},
                      IoCase{Depth32, 1, 5, 12, 12}, IoCase{Depth32, 3, 7, 21, 4}),
    [](const auto& info) {
        // Codes 0, 1 and 2 turn into 8, 16 and 32 in the test name.
        return "depth" + std::to_string(8 << info.param.depthCode) + "_planes" +
               std::to_string(info.param.planes);
    });

// Exports one row of values with the given plane count and reads back the first plane's
// samples.
template <class T>
std::vector<T> Export(const std::vector<float>& values, int32_t planes, int32_t depthCode) {
    // The values go into each plane alike, so reading back the first plane is enough to get them
    // all once.
    const int32_t width = static_cast<int32_t>(values.size());
    KeImage image(width, 1, planes);
    for (int32_t c = 0; c < planes; ++c)
        for (int32_t x = 0; x < width; ++x)
            image.Pixel(c, x, 0) = values[x];
    HostRows in(width, 1, planes, depthCode, 0, 0);
    HostRows out(width, 1, planes, depthCode, 0, 0);
    const HostImageDesc desc = host_rows::Describe(in, out, planes, width, 1, depthCode);
    image.ExportHostImage(&desc);
    std::vector<T> samples(values.size());
    // Sample x * planes is the first one of pixel x. T must be as wide as a sample of the depth
    // code, since sizeof(T) bytes are copied; memcpy avoids reading a T through a byte pointer.
    for (int32_t x = 0; x < width; ++x)
        std::memcpy(&samples[x], out.Sample(x * planes, depthCode), sizeof(T));
    return samples;
}

class ExportSaturation : public ::testing::TestWithParam<int32_t> {};

// Toward zero, saturating: nothing is scaled, and 16 bits run to 65535, past the host's 32768.
TEST_P(ExportSaturation, TruncatesTowardZeroAndSaturates) {
    const int32_t planes = GetParam();
    // 300.7 and -3.2 stop at the ends of the range, 255 and 0, while 127.5 and 0.9 lose their
    // fraction and become 127 and 0, where rounding would give 128 and 1.
    EXPECT_EQ(Export<uint8_t>({255.9f, 300.7f, -3.2f, 127.5f, 0.9f}, planes, Depth8),
              (std::vector<uint8_t>{255, 255, 0, 127, 0}));
    EXPECT_EQ(Export<uint16_t>({70000.0f, 32768.0f, 40000.9f, -1.0f}, planes, Depth16),
              (std::vector<uint16_t>{65535, 32768, 40000, 0}));
    // Float samples are neither truncated nor limited, so large and negative values come back as
    // they were.
    EXPECT_EQ(Export<float>({70000.0f, -3.2f}, planes, Depth32),
              (std::vector<float>{70000.0f, -3.2f}));
}

INSTANTIATE_TEST_SUITE_P(Planes, ExportSaturation, ::testing::Values(1, 3),
                         [](const auto& info) { return "planes" + std::to_string(info.param); });

// A named plane count and depth code, for the refusals and the allocation failures.
struct ConversionCase {
    // Becomes the suffix of the GoogleTest name, so it has to be unique within its suite and made
    // of letters, digits and underscores.
    std::string name;
    int32_t planes, depthCode;
};

class WholeImageRefused : public ::testing::TestWithParam<ConversionCase> {};

// What cannot be converted is refused before anything is allocated, read or written.
TEST_P(WholeImageRefused, BeforeAnythingIsTouched) {
    const ConversionCase& c = GetParam();
    // The buffers are sized for four planes of four-byte samples whatever the case says, so a
    // conversion that wrongly went ahead would still write inside them and be caught by the fill
    // check.
    HostRows in(6, 4, 4, Depth32, 0, 0x11);
    HostRows out(6, 4, 4, Depth32, 0, kOutputPad);
    const HostImageDesc desc = host_rows::Describe(in, out, c.planes, 6, 4, c.depthCode);
    const int64_t live = kit::LiveAllocations();
    // If the import does not throw, the delete releases the image it returned, and the test fails
    // without a leak.
    EXPECT_THROW(delete ImportHostImage(&desc), std::invalid_argument);
    EXPECT_EQ(kit::LiveAllocations(), live);
    // The case with no planes is tried on the import alone, as no image is built for it to export.
    if (c.planes > 0) {
        const KeImage image(6, 4, c.planes);
        EXPECT_THROW(image.ExportHostImage(&desc), std::invalid_argument);
    }
    for (uint8_t byte : out.bytes)
        ASSERT_EQ(byte, kOutputPad);
}

INSTANTIATE_TEST_SUITE_P(Cases, WholeImageRefused,
                         ::testing::Values(ConversionCase{"NoPlanes", 0, Depth8},
                                           ConversionCase{"TwoPlanes", 2, Depth8},
                                           ConversionCase{"FourPlanes", 4, Depth16},
                                           ConversionCase{"DepthCode3", 3, 3},
                                           ConversionCase{"DepthCodeNegative", 1, -1}),
                         [](const auto& info) { return info.param.name; });

class WholeImageFailure : public ::testing::TestWithParam<ConversionCase> {};

// Every kit allocation of both conversions failing in turn: NO_MEMORY_ERROR, nothing held.
TEST_P(WholeImageFailure, IsReportedAsNoMemoryAndLeavesNothingBehind) {
    const ConversionCase& c = GetParam();
    HostRows in(11, 7, c.planes, c.depthCode, 3, 0x21);
    HostRows out(11, 7, c.planes, c.depthCode, 3, 0);
    const HostImageDesc desc = host_rows::Describe(in, out, c.planes, 11, 7, c.depthCode);
    // Import and export form one unit, so a single countdown can reach the allocations of either.
    // When the export throws, the unique_ptr releases the imported image.
    const auto run = [&] {
        const std::unique_ptr<KeImage> image(ImportHostImage(&desc));
        image->ExportHostImage(&desc);
    };
    // A first run without a failure counts the allocations. The loop then fails number 1, 2 and so
    // on up to that count, which relies on each run making the same sequence of allocations.
    const int64_t before = kit::AllocationsMade();
    run();
    const int64_t made = kit::AllocationsMade() - before;
    ASSERT_GT(made, 0);
    for (int64_t n = 1; n <= made; ++n) {
        const int64_t live = kit::LiveAllocations();
        kit::FailAllocation(n);
        EXPECT_THROW(run(), NO_MEMORY_ERROR) << n << " of " << made;
        kit::FailAllocation(0);
        EXPECT_EQ(kit::LiveAllocations(), live) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WholeImageFailure,
                         ::testing::Values(ConversionCase{"ThreePlanes8", 3, Depth8},
                                           ConversionCase{"ThreePlanes16", 3, Depth16},
                                           ConversionCase{"OnePlane8", 1, Depth8}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
