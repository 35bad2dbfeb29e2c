/*
 * Checks the Gaussian blur against a separable double-precision reference, then checks that code
 * path, thread count and in-place use do not change a bit of the result. Prepare runs the size
 * query, the allocation and the initialisation in that order, and Blur adds the filter call with
 * the same region and blocks. Accuracy is measured once, on the baseline path, and that result
 * becomes the exact expectation for the later runs. The remaining tests cover a constant plane and
 * the statuses for bad sizes, kernels, sigmas, pointers and steps.
 */
#include "kit/gauss.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/kit/framed_plane.h"

namespace {

using kit::GaussianBorder;

// Owns the two byte blocks that the kit works in. A pointer from Spec() goes stale once the spec
// vector is reassigned, as Prepare does, so fetch it after Prepare and keep the struct alive
// through the filter call.
struct GaussianBlocks {
    std::vector<uint8_t> spec;
    std::vector<uint8_t> buffer;
    kit::GaussianSpec* Spec() { return reinterpret_cast<kit::GaussianSpec*>(spec.data()); }
};

// Returns the first status that is not kOk. If the size query refuses, the blocks stay as they
// were; otherwise they are resized and zeroed before initialisation. The filter must later get the
// same roi, since a different one is refused with kSizeError.
IppStatus Prepare(kit::Size roi, int32_t kernelSize, float sigma, GaussianBorder border,
                  GaussianBlocks* blocks) {
    int32_t specBytes = 0;
    int32_t bufferBytes = 0;
    IppStatus status = kit::GaussianSizes(roi, kernelSize, &specBytes, &bufferBytes);
    if (status != kit::kOk) return status;
    blocks->spec.assign(specBytes, 0);
    blocks->buffer.assign(bufferBytes, 0);
    return kit::GaussianInit(roi, kernelSize, sigma, border, blocks->Spec(), blocks->buffer.data());
}

// src into dst (which may be src itself).
IppStatus Blur(FramedPlane& src, FramedPlane& dst, int32_t kernelSize, float sigma,
               GaussianBorder border) {
    GaussianBlocks blocks;
    IppStatus status = Prepare(src.Size(), kernelSize, sigma, border, &blocks);
    if (status != kit::kOk) return status;
    return kit::GaussianFilter(src.Origin(), src.Step(), dst.Origin(), dst.Step(), src.Size(),
                               blocks.Spec(), blocks.buffer.data());
}

// The blur in double precision, one axis at a time, with double-precision taps.
std::vector<double> Reference(FramedPlane& p, int32_t radius, double sigma, bool replicate) {
    std::vector<double> taps(2 * radius + 1);
    double sum = 0;
    // The weight for offset k sits at index k + radius, so a radius of 2 fills indices 0 to 4.
    // Dividing by the sum afterwards makes the weights add up to 1, which keeps the brightness.
    for (int32_t k = -radius; k <= radius; ++k)
        sum += taps[k + radius] = std::exp(-double(k) * k / (2 * sigma * sigma));
    for (double& t : taps)
        t /= sum;
    // With replication an outside index moves to the nearest edge: for n = 5, -2 becomes 0 and 6
    // becomes 4. Otherwise the index passes unchanged and reads the frame, whose margin must then
    // be at least radius.
    auto clampTo = [&](int32_t v, int32_t n) {
        return replicate ? std::min(std::max(v, 0), n - 1) : v;
    };
    const int32_t w = p.width;
    const int32_t h = p.height;
    const int32_t rows = h + 2 * radius;  // rows -radius .. h + radius - 1
    std::vector<double> across(static_cast<size_t>(rows) * w);
    for (int32_t y = -radius; y < h + radius; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            double a = 0;
            for (int32_t k = -radius; k <= radius; ++k)
                a += taps[k + radius] * p.At(clampTo(x + k, w), clampTo(y, h));
            // Rows are stored radius places down, so row -radius lands at index 0 and the vertical
            // pass can read above the region.
            across[static_cast<size_t>(y + radius) * w + x] = a;
        }
    }
    std::vector<double> out(static_cast<size_t>(w) * h);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            double a = 0;
            for (int32_t k = -radius; k <= radius; ++k) {
                // Replicated rows beyond the edges equal the edge row's horizontal pass.
                const int32_t row = replicate ? clampTo(y + k, h) : y + k;
                a += taps[k + radius] * across[static_cast<size_t>(row + radius) * w + x];
            }
            out[static_cast<size_t>(y) * w + x] = a;
        }
    }
    return out;
}

struct BlurCase {
    const char* name;
    int32_t width;
    int32_t height;
    float sigma;
    int32_t kernelSize;
    GaussianBorder border;
};

// Plain parameters without a code path, because the test switches paths itself to compare each one
// with a single baseline result.
class GaussianFilterCases : public ::testing::TestWithParam<BlurCase> {};

// Out of place against the double-precision blur; in place, on either path and with one thread
// bit for bit the same as out of place on the baseline.
TEST_P(GaussianFilterCases, MatchesReferenceInPlaceOnEveryPathAndThreadCount) {
    const BlurCase& c = GetParam();
    const int32_t radius = (c.kernelSize - 1) / 2;
    const bool replicate = c.border == GaussianBorder::Replicate;
    // In-memory borders read up to radius samples past each edge, so the source needs a frame that
    // wide. Replicated borders take everything from the region.
    const int32_t margin = replicate ? 0 : radius;
    FramedPlane src(c.width, c.height, margin);
    src.FillRandom(7);

    FramedPlane expected(c.width, c.height);
    // Pins the path so that the expectation does not depend on the processor.
    kit::SelectPath(kit::CodePath::Baseline);
    ASSERT_EQ(Blur(src, expected, c.kernelSize, c.sigma, c.border), kit::kOk);
    const std::vector<double> ref = Reference(src, radius, c.sigma, replicate);
    for (int32_t y = 0; y < c.height; ++y) {
        for (int32_t x = 0; x < c.width; ++x)
            ASSERT_NEAR(expected.At(x, y), ref[static_cast<size_t>(y) * c.width + x], 2e-5)
                << x << "," << y;
    }

    // Read before the loop changes the setting, so that it can be put back after each path.
    const int32_t threads = omp_get_max_threads();
    kittest::ForEachPath([&](kit::CodePath path) {
        for (int32_t t : {1, threads}) {
            omp_set_num_threads(t);
            FramedPlane out(c.width, c.height);
            ASSERT_EQ(Blur(src, out, c.kernelSize, c.sigma, c.border), kit::kOk);
            EXPECT_TRUE(out.SameRegion(expected)) << int(path) << " threads " << t;
            // A fresh copy for each run, since the blur overwrites its input. The copy brings the
            // frame along, so in-memory borders see the same samples as the out-of-place run.
            FramedPlane inPlace = src;
            ASSERT_EQ(Blur(inPlace, inPlace, c.kernelSize, c.sigma, c.border), kit::kOk);
            EXPECT_TRUE(inPlace.SameRegion(expected)) << int(path) << " threads " << t;
        }
        omp_set_num_threads(threads);
    });
}

// Several kernels reach past both edges at once: a size of 61 has radius 30 on a plane 3 wide, and
// on the single pixel all 5 taps clamp to the same sample.
INSTANTIATE_TEST_SUITE_P(
    Planes, GaussianFilterCases,
    ::testing::Values(
        BlurCase{"OnePixel", 1, 1, 1.0f, 5, GaussianBorder::Replicate},
        BlurCase{"KernelOverHalfThePlane", 7, 5, 0.7f, 7, GaussianBorder::Replicate},
        BlurCase{"OddSize", 37, 29, 2.0f, 17, GaussianBorder::Replicate},
        BlurCase{"OddSizeInMemory", 37, 29, 2.0f, 17, GaussianBorder::InMemory},
        BlurCase{"KernelWiderThanPlane", 3, 90, 1.5f, 61, GaussianBorder::Replicate},
        // 600 rows make many strips; a radius of 50 reaches across several.
        BlurCase{"RadiusOverStrips", 40, 600, 10.0f, 101, GaussianBorder::Replicate},
        BlurCase{"RadiusOverStripsInMemory", 40, 600, 10.0f, 101, GaussianBorder::InMemory},
        BlurCase{"LargeEnoughForThreads", 300, 260, 1.2f, 9, GaussianBorder::Replicate}),
    [](const ::testing::TestParamInfo<BlurCase>& info) { return std::string(info.param.name); });

// With weights that sum to 1 and replicated edges, a constant must survive. Radius 20 on 40 rows
// makes each row reach past the top or bottom: row 19 reads up to row -1 and row 20 down to row
// 40.
TEST(GaussianFilter, ConstantPlaneStaysConstant) {
    FramedPlane p(50, 40);
    for (int32_t y = 0; y < 40; ++y) {
        for (int32_t x = 0; x < 50; ++x)
            p.At(x, y) = 0.625f;
    }
    ASSERT_EQ(Blur(p, p, 41, 5.0f, GaussianBorder::Replicate), kit::kOk);
    for (int32_t y = 0; y < 40; ++y) {
        for (int32_t x = 0; x < 50; ++x)
            ASSERT_NEAR(p.At(x, y), 0.625f, 1e-6f);
    }
}

struct StatusCase {
    const char* name;
    kit::Size roi;
    int32_t kernelSize;
    float sigma;
    IppStatus status;
};

class GaussianRefusals : public ::testing::TestWithParam<StatusCase> {};

TEST_P(GaussianRefusals, SizesAndInitRefuse) {
    const StatusCase& c = GetParam();
    int32_t specBytes = 0;
    int32_t bufferBytes = 0;
    // Fixed blocks are used because Prepare would return at a refused size query and never reach
    // GaussianInit.
    std::vector<uint8_t> spec(1024), buffer(1 << 16);
    EXPECT_EQ(kit::GaussianInit(c.roi, c.kernelSize, c.sigma, GaussianBorder::Replicate,
                                reinterpret_cast<kit::GaussianSpec*>(spec.data()), buffer.data()),
              c.status);
    // The sizes do not depend on sigma.
    const IppStatus sizes = kit::GaussianSizes(c.roi, c.kernelSize, &specBytes, &bufferBytes);
    // Cases with a bad sigma have a valid roi and kernel, so the size query must accept them. NaN
    // > 0.0f is false, which puts the NaN case with zero and negative sigma on the kOk side.
    EXPECT_EQ(sizes, c.sigma > 0.0f ? c.status : kit::kOk);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, GaussianRefusals,
    ::testing::Values(
        StatusCase{"OneTap", {4, 4}, 1, 1.0f, kit::kBadArgument},
        StatusCase{"EvenKernel", {4, 4}, 4, 1.0f, kit::kBadArgument},
        StatusCase{"NegativeKernel", {4, 4}, -5, 1.0f, kit::kBadArgument},
        StatusCase{"ZeroSigma", {4, 4}, 5, 0.0f, kit::kBadArgument},
        StatusCase{"NegativeSigma", {4, 4}, 5, -1.0f, kit::kBadArgument},
        StatusCase{
            "NanSigma", {4, 4}, 5, std::numeric_limits<float>::quiet_NaN(), kit::kBadArgument},
        StatusCase{"ZeroWidth", {0, 4}, 5, 1.0f, kit::kSizeError},
        StatusCase{"ZeroHeight", {4, 0}, 5, 1.0f, kit::kSizeError}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

// Both kernel sizes are odd and above 1, so the refusal expected here is kSizeError, not the
// kBadArgument given for an even kernel.
TEST(GaussianFilter, BlocksTooLargeFor32BitsAreRefused) {
    int32_t specBytes = 0;
    int32_t bufferBytes = 0;
    EXPECT_EQ(kit::GaussianSizes({20000, 20000}, 2000001, &specBytes, &bufferBytes),
              kit::kSizeError);
    EXPECT_EQ(kit::GaussianSizes({4, 4}, INT32_MAX, &specBytes, &bufferBytes), kit::kSizeError);
}

TEST(GaussianFilter, FilterRefusesBadArguments) {
    FramedPlane p(8, 6);
    p.FillRandom(5);
    FramedPlane before = p;
    GaussianBlocks blocks;
    ASSERT_EQ(Prepare(p.Size(), 5, 1.0f, GaussianBorder::Replicate, &blocks), kit::kOk);
    // Source and destination are the same plane, so a write to the region by a refused call would
    // show in the final comparison.
    float* d = p.Origin();
    const int32_t s = p.Step();
    kit::GaussianSpec* spec = blocks.Spec();
    uint8_t* buf = blocks.buffer.data();
    EXPECT_EQ(kit::GaussianFilter(nullptr, s, d, s, p.Size(), spec, buf), kit::kNullPointer);
    EXPECT_EQ(kit::GaussianFilter(d, s, d, s, p.Size(), nullptr, buf), kit::kNullPointer);
    EXPECT_EQ(kit::GaussianFilter(d, s, d, s, p.Size(), spec, nullptr), kit::kNullPointer);
    // The spec was initialised for 8 x 6, so a region of 8 x 5 does not match it.
    EXPECT_EQ(kit::GaussianFilter(d, s, d, s, {8, 5}, spec, buf), kit::kSizeError);
    // A row of 8 floats needs 32 bytes; 28 is one float short.
    EXPECT_EQ(kit::GaussianFilter(d, 28, d, 28, p.Size(), spec, buf), kit::kStepError);
    // Both steps are long enough here, but in-place use needs them equal.
    EXPECT_EQ(kit::GaussianFilter(d, s, d, s + 4, p.Size(), spec, buf), kit::kStepError);
    EXPECT_TRUE(p.SameRegion(before));
}

}  // namespace
