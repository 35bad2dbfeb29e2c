/*
 * Tests the exchange between the host's interleaved rows and the planes of a KeImage: Pre imports
 * samples, and Post exports them with optional colour conversion and blending. The tests build
 * HostRows buffers, describe them with a HostImageDesc that points into them, run the exchange and
 * compare bytes or floats. Besides the round trip and the options, they check that refused
 * arguments leave the data untouched, and that a failed allocation is reported without leaking.
 * The buffers must outlive the descriptor, which only holds their addresses.
 */
#include "engine/exchange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/alloc.h"
#include "tests/engine/failing_new.h"
#include "tests/engine/host_rows.h"

namespace {

using host_rows::HostRows;

// The two fill values differ, so spare bytes copied from the input rows into the output would be
// noticed.
constexpr uint8_t kInputPad = 0xA5;
constexpr uint8_t kOutputPad = 0x5A;

// Plane count and size come from the image, so descriptor and image agree by construction; the
// refusal tests need a mismatch and fill in their descriptor by hand.
HostImageDesc Describe(const HostRows& in, HostRows& out, const KeImage& image, int32_t depthCode) {
    return host_rows::Describe(in, out, image.PlaneCount(), image.Width(), image.Height(),
                               depthCode);
}

// The float Pre makes of the i-th host sample: 8 and 16 bits scaled to the host range.
float Imported(int32_t i, int32_t depthCode) {
    const float value = host_rows::HostSample(i, depthCode).value;
    // Multiplies by the reciprocal instead of dividing, because the results are compared exactly:
    // 1/255 is not exact in float, and a division could differ in the last bit.
    return depthCode == Depth8    ? value * (1.0f / 255.0f)
           : depthCode == Depth16 ? value * (1.0f / 32768.0f)
                                  : value;
}

struct RoundTripCase {
    // The last field is the number of spare bytes asked for after the packed samples of a row.
    int32_t depthCode, planes, width, height, extra;
};

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Pre reads exactly the packed samples into the planes (plane 0 first in every pixel), and
// Post gives back every sample unchanged, leaving the spare row bytes of the output untouched.
TEST_P(RoundTrip, PreThenPostReturnsEverySample) {
    const RoundTripCase& rc = GetParam();
    KeImage image(rc.width, rc.height, rc.planes);
    HostRows in(rc.width, rc.height, rc.planes, rc.depthCode, rc.extra, kInputPad);
    HostRows out(rc.width, rc.height, rc.planes, rc.depthCode, rc.extra, kOutputPad);
    const int32_t count = rc.width * rc.height * rc.planes;
    host_rows::FillSamples(in, count, rc.depthCode);
    const HostImageDesc desc = Describe(in, out, image, rc.depthCode);

    // The image starts without test values, so the samples checked next can only come from the
    // input rows.
    Pre(&image, 0, &desc);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t pixel = i / rc.planes;
        // Samples are interleaved by pixel. With 3 planes and a width of 16, sample 50 is plane 2
        // of pixel 16, which is x 0, y 1.
        ASSERT_EQ(image.Pixel(i % rc.planes, pixel % rc.width, pixel / rc.width),
                  Imported(i, rc.depthCode))
            << "sample " << i;
    }
    // The image serves as both result and source, and blending is off, so the opacity of 0 has no
    // effect.
    Post(&image, &image, 0.0f, 0, &desc, 0);
    for (int32_t y = 0; y < rc.height; ++y) {
        const size_t row = static_cast<size_t>(y) * in.rowBytes;
        // Compares only the packed part, since the spare bytes of the two buffers are meant to
        // differ.
        ASSERT_EQ(std::memcmp(&out.bytes[row], &in.bytes[row], in.packedBytes), 0) << "row " << y;
        for (int32_t b = in.packedBytes; b < in.rowBytes; ++b) {
            ASSERT_EQ(out.bytes[row + b], kOutputPad) << "row " << y << " spare byte " << b;
        }
    }
}

// 203 rows: four strips of 51, 51, 51 and 50 rows, slices of 10 with a last one of 1 or 0 rows
// short; 37 rows: one strip whose last slice has 7 rows.
INSTANTIATE_TEST_SUITE_P(
    Depths, RoundTrip,
    ::testing::Values(RoundTripCase{Depth8, 1, 17, 203, 7}, RoundTripCase{Depth8, 3, 16, 37, 5},
                      RoundTripCase{Depth16, 1, 9, 37, 6}, RoundTripCase{Depth16, 3, 17, 203, 2},
                      RoundTripCase{Depth32, 1, 5, 203, 12}, RoundTripCase{Depth32, 3, 7, 37, 4},
                      RoundTripCase{Depth8, 3, 100, 200, 0}),
    [](const auto& info) {
        const RoundTripCase& rc = info.param;
        // Shifting 8 by the depth code yields 8, 16 or 32 for codes 0, 1 and 2. GoogleTest
        // requires unique names, so two cases may not share depth, planes and rows.
        return "depth" + std::to_string(8 << rc.depthCode) + "_planes" + std::to_string(rc.planes) +
               "_rows" + std::to_string(rc.height);
    });

// Exports a one-plane row of values and reads back the host samples.
template <class T>
std::vector<T> Export(const std::vector<float>& values, int32_t depthCode) {
    // T must have the size of one host sample at this depth, because the output bytes are copied
    // straight into a vector of T.
    KeImage image(static_cast<int32_t>(values.size()), 1, 1);
    for (size_t x = 0; x < values.size(); ++x)
        image.Pixel(0, static_cast<int32_t>(x), 0) = values[x];
    // Post does not need input samples; this buffer is there to complete the descriptor.
    HostRows in(image.Width(), 1, 1, depthCode, 0, 0);
    HostRows out(image.Width(), 1, 1, depthCode, 0, 0);
    const HostImageDesc desc = Describe(in, out, image, depthCode);
    Post(&image, &image, 0.0f, 0, &desc, 0);
    std::vector<T> samples(values.size());
    std::memcpy(samples.data(), out.bytes.data(), values.size() * sizeof(T));
    return samples;
}

// 0.5 scales to 127.5 and is written as 127, so the fraction is cut off and not rounded. Values
// beyond the range stop at 0 and 255.
TEST(Export, EightBitsTruncateAndSaturate) {
    EXPECT_EQ(Export<uint8_t>({0.5f, 1.2f, -0.1f, 1.0f, 0.0f, 127.9f / 255.0f}, Depth8),
              (std::vector<uint8_t>{127, 255, 0, 255, 0, 127}));
}

// 1.0 maps to 32768, which leaves headroom: 1.5 still fits as 49152, while 2.5 would be 81920 and
// stops at 65535.
TEST(Export, SixteenBitsScaleBy32768AndSaturateAt65535) {
    EXPECT_EQ(Export<uint16_t>({1.0f, 1.5f, 2.5f, -0.1f, 0.5f}, Depth16),
              (std::vector<uint16_t>{32768, 49152, 65535, 0, 16384}));
}

TEST(Export, FloatIsWrittenAsItIs) {
    EXPECT_EQ(Export<float>({1.7f, -0.3f, 0.25f}, Depth32),
              (std::vector<float>{1.7f, -0.3f, 0.25f}));
}

// A float-depth Post of `result` (three planes, one row) with the given options.
struct PostRun {
    // Both rows are interleaved by pixel and must have the same length, a multiple of 3; six
    // values make an image two pixels wide.
    PostRun(const std::vector<float>& resultRow, const std::vector<float>& sourceRow)
        : result(static_cast<int32_t>(resultRow.size() / 3), 1, 3),
          source(result.Width(), 1, 3),
          in(result.Width(), 1, 3, Depth32, 0, 0),
          out(result.Width(), 1, 3, Depth32, 0, 0) {
        for (int32_t i = 0; i < static_cast<int32_t>(resultRow.size()); ++i) {
            result.Pixel(i % 3, i / 3, 0) = resultRow[i];
            source.Pixel(i % 3, i / 3, 0) = sourceRow[i];
        }
    }

    // Blending changes the source in place, so a second Run on the same object would start from
    // the altered samples.
    std::vector<float> Run(float opacity, uint8_t twist, uint8_t blend) {
        const HostImageDesc desc = Describe(in, out, result, Depth32);
        Post(&result, &source, opacity, twist, &desc, blend);
        std::vector<float> written(result.Width() * 3);
        std::memcpy(written.data(), out.bytes.data(), written.size() * sizeof(float));
        return written;
    }

    // Members are initialised in the order of declaration. The others take their width from
    // result, so it has to stay first.
    KeImage result, source;
    HostRows in, out;
};

TEST(PostOptions, TwistTurnsYCbCrIntoRgb) {
    // The first pixel has no chroma, so all three channels must equal its luma exactly. The second
    // has both chroma parts and exercises each coefficient.
    PostRun run({0.5f, 0.0f, 0.0f, 0.25f, 0.125f, -0.0625f}, std::vector<float>(6, 0.0f));
    const std::vector<float> rgb = run.Run(0.0f, 1, 0);
    for (int32_t c = 0; c < 3; ++c)
        EXPECT_EQ(rgb[c], 0.5f) << "grey pixel, channel " << c;
    const float y = 0.25f, cb = 0.125f, cr = -0.0625f;
    // With these inputs red comes to about 0.1623: 0.25 less 0.0001 from cb and 0.0876 from cr.
    EXPECT_FLOAT_EQ(rgb[3], y + -0.0009f * cb + 1.4017f * cr);
    EXPECT_FLOAT_EQ(rgb[4], y + -0.3437f * cb + -0.7142f * cr);
    EXPECT_FLOAT_EQ(rgb[5], y + 1.7722f * cb + 0.001f * cr);
}

TEST(PostOptions, BlendClampsTheResultAndMixesInTheSource) {
    PostRun run({-0.5f, 0.4f, 1.5f}, {0.8f, 0.2f, 0.6f});
    const std::vector<float> written = run.Run(0.25f, 0, 1);
    const float clamped[] = {0.0f, 0.4f, 1.0f};
    const float source[] = {0.8f, 0.2f, 0.6f};
    for (int32_t c = 0; c < 3; ++c) {
        // For channel 0 the result is clamped from -0.5 to 0, so 0.8 * 0.75 = 0.6 remains; channel
        // 2 is clamped to 1 and gives 0.25 + 0.45 = 0.7.
        EXPECT_FLOAT_EQ(written[c], clamped[c] * 0.25f + source[c] * 0.75f) << "channel " << c;
        // Post leaves the source scaled by 1 - opacity, an effect callers have to expect.
        EXPECT_FLOAT_EQ(run.source.Pixel(c, 0, 0), source[c] * 0.75f) << "channel " << c;
    }
}

struct NoBlendCase {
    std::string name;
    float opacity;
    uint8_t blend;
};

class NoBlend : public ::testing::TestWithParam<NoBlendCase> {};

// Blending needs both the flag and an opacity below 1. Without it there is no clamp either, so
// -0.5 and 1.5 come through as they are; a NaN opacity counts as no blending.
TEST_P(NoBlend, WritesTheResultUnclampedAndLeavesTheSource) {
    PostRun run({-0.5f, 0.4f, 1.5f}, {0.8f, 0.2f, 0.6f});
    EXPECT_EQ(run.Run(GetParam().opacity, 0, GetParam().blend),
              (std::vector<float>{-0.5f, 0.4f, 1.5f}));
    EXPECT_EQ(run.source.Pixel(0, 0, 0), 0.8f);
}

INSTANTIATE_TEST_SUITE_P(
    Options, NoBlend,
    ::testing::Values(NoBlendCase{"OpacityOne", 1.0f, 1}, NoBlendCase{"OpacityAboveOne", 2.0f, 1},
                      NoBlendCase{"OpacityNaN", std::numeric_limits<float>::quiet_NaN(), 1},
                      NoBlendCase{"BlendOff", 0.25f, 0}),
    [](const auto& info) { return info.param.name; });

struct RefusedCase {
    std::string name;
    int32_t depthCode, planes;
    uint8_t twist;
    int32_t sourceHeight;  // of Post's source; the result has 12 rows
};

class Refused : public ::testing::TestWithParam<RefusedCase> {};

// Nothing is read or written: the image and the output buffer keep their samples.
TEST_P(Refused, BeforeAnySampleIsTouched) {
    const RefusedCase& rc = GetParam();
    // Stays unallocated for the case with 0 planes, which is how an empty image is presented.
    KeImage image;
    if (rc.planes > 0) {
        image.Allocate(6, 12, rc.planes);
        for (int32_t c = 0; c < rc.planes; ++c)
            for (int32_t y = 0; y < 12; ++y)
                for (int32_t x = 0; x < 6; ++x)
                    image.Pixel(c, x, y) = 0.5f;
    }
    // Only handed to Post when its height differs from 12; the fallback to one plane keeps the
    // allocation valid in the empty case.
    KeImage source(6, rc.sourceHeight, rc.planes > 0 ? rc.planes : 1);
    HostRows in(6, 12, 3, Depth32, 0, 0x11);
    HostRows out(6, 12, 3, Depth32, 0, kOutputPad);
    // The buffers are always laid out for three 32-bit planes, whatever the case says, since a
    // refused depth code names no sample size.
    HostImageDesc desc{in.bytes.data(), out.bytes.data(), 3, in.rowBytes, out.rowBytes, 6, 12,
                       rc.depthCode};
    // Source size and twist matter to Post alone, so Pre is expected to throw only in the cases
    // where neither is the reason for the refusal.
    if (rc.sourceHeight == 12 && rc.twist == 0) {
        EXPECT_THROW(Pre(&image, 0, &desc), std::invalid_argument);
    }
    EXPECT_THROW(Post(&image, rc.sourceHeight == 12 ? &image : &source, 0.0f, rc.twist, &desc, 0),
                 std::invalid_argument);
    for (uint8_t byte : out.bytes)
        ASSERT_EQ(byte, kOutputPad);
    for (int32_t c = 0; c < rc.planes; ++c)
        EXPECT_EQ(image.Pixel(c, 5, 11), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Refused,
                         ::testing::Values(RefusedCase{"DepthCode3", 3, 3, 0, 12},
                                           RefusedCase{"DepthCodeNegative", -1, 1, 0, 12},
                                           RefusedCase{"TwoPlanes", Depth8, 2, 0, 12},
                                           RefusedCase{"FourPlanes", Depth16, 4, 0, 12},
                                           RefusedCase{"EmptyImage", Depth32, 0, 0, 12},
                                           RefusedCase{"TwistOfOnePlane", Depth32, 1, 1, 12},
                                           RefusedCase{"SourceOfOtherSize", Depth8, 3, 0, 11}),
                         [](const auto& info) { return info.param.name; });

// A 16-bit three-plane image of four strips; the exchange makes 3 scratch planes per strip.
class ExchangeFailure : public ::testing::Test {
  protected:
    ExchangeFailure()
        : image(9, 203, 3),
          in(9, 203, 3, Depth16, 2, 0x10),
          out(9, 203, 3, Depth16, 2, 0),
          desc(Describe(in, out, image, Depth16)) {}

    // Counts the allocations of one undisturbed run, then repeats the run once per allocation with
    // the n-th one failing. If a run makes 12, there are 12 failing runs, and each must throw and
    // leave no allocation behind.
    void ExpectEveryFailureReported(const char* what, void (*arm)(int64_t), int64_t (*counter)(),
                                    void (*run)(ExchangeFailure&)) {
        const int64_t before = counter();
        run(*this);
        const int64_t made = counter() - before;
        // With a count of 0 the loop below would not run at all and the test would pass without
        // checking anything.
        ASSERT_GT(made, 0) << what;
        for (int64_t n = 1; n <= made; ++n) {
            const int64_t live = kit::LiveAllocations();
            arm(n);
            EXPECT_THROW(run(*this), NO_MEMORY_ERROR) << what << " " << n << " of " << made;
            // Disarms the hook, so that no later allocation fails by accident.
            arm(0);
            EXPECT_EQ(kit::LiveAllocations(), live) << what << " " << n;
        }
    }

    // Static, so that they fit the plain function pointer parameter; the fixture is passed in
    // instead of being bound.
    static void RunPre(ExchangeFailure& f) { Pre(&f.image, 0, &f.desc); }
    static void RunPost(ExchangeFailure& f) { Post(&f.image, &f.image, 0.0f, 0, &f.desc, 0); }

    KeImage image;
    HostRows in, out;
    // Declared last because it is built from the image and both buffers, which must exist by then.
    HostImageDesc desc;
};

TEST_F(ExchangeFailure, AScratchPlaneThatIsNotThereIsReportedAsNoMemory) {
    ExpectEveryFailureReported("Pre scratch plane", kit::FailAllocation, kit::AllocationsMade,
                               RunPre);
    ExpectEveryFailureReported("Post scratch plane", kit::FailAllocation, kit::AllocationsMade,
                               RunPost);
}

TEST_F(ExchangeFailure, AViewArrayThatIsNotThereIsReportedAsNoMemory) {
    // Here the failures come from the other hook, while the leak check still counts kit's
    // allocations: scratch planes made before the failure have to be given back too.
    ExpectEveryFailureReported("Pre view array", failing_new::FailAt, failing_new::Calls, RunPre);
    ExpectEveryFailureReported("Post view array", failing_new::FailAt, failing_new::Calls, RunPost);
}

}  // namespace
