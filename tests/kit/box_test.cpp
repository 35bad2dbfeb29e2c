#include "kit/box.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "tests/kit/framed_plane.h"

namespace {

using kit::BoxBorder;

std::vector<uint8_t> Buffer(kit::Size roi, kit::Size mask) {
    // Starts at 0, so a refused size query that leaves it alone yields an empty buffer after the
    // reported failure.
    int32_t bytes = 0;
    EXPECT_EQ(kit::BoxFilterBufferSize(roi, mask, &bytes), kit::kOk);
    return std::vector<uint8_t>(bytes);
}

IppStatus Box(FramedPlane& src, kittest::TestPlane<float>& dst, kit::Size mask, BoxBorder border,
              float value) {
    std::vector<uint8_t> buffer = Buffer(src.Size(), mask);
    return kit::BoxFilter(src.Origin(), src.Step(), dst.Data(), dst.Step(), src.Size(), mask,
                          border, &value, buffer.data());
}

// Index i of an axis of n samples under the border rule; kOutside for the constant border's
// outside.
constexpr int32_t kOutside = INT32_MIN;

int32_t Fold(int32_t i, int32_t n, BoxBorder border) {
    if (i >= 0 && i < n) return i;
    switch (border) {
        case BoxBorder::Replicate:
            return std::clamp(i, 0, n - 1);
        case BoxBorder::Mirror:
            // Reflects about the edge sample without repeating it: for n = 4, -1 gives 1 and 4
            // gives 2. One reflection is enough only while the window reaches at most n - 1 beyond
            // the edge.
            return i < 0 ? -i : 2 * (n - 1) - i;
        case BoxBorder::Constant:
            return kOutside;
        default:
            // The index stays outside 0..n-1, so the plane needs a frame at least as wide as the
            // reach of the window.
            return i;  // read from the frame
    }
}

// The mean of the window, summed in double directly, and the mean of the samples' magnitudes
// (what bounds the rounding of any order of summing them).
struct WindowMean {
    double mean;
    double magnitude;
};

WindowMean Mean(FramedPlane& p, kit::Size mask, BoxBorder border, float value, int32_t x,
                int32_t y) {
    double sum = 0;
    double magnitude = 0;
    for (int32_t v = -(mask.height - 1) / 2; v <= mask.height - 1 - (mask.height - 1) / 2; ++v) {
        for (int32_t u = -(mask.width - 1) / 2; u <= mask.width - 1 - (mask.width - 1) / 2; ++u) {
            const int32_t sx = Fold(x + u, p.width, border);
            const int32_t sy = Fold(y + v, p.height, border);
            const double sample = sx == kOutside || sy == kOutside ? value : p.At(sx, sy);
            sum += sample;
            magnitude += std::fabs(sample);
        }
    }
    const double count = double(mask.width) * mask.height;
    return WindowMean{sum / count, magnitude / count};
}

struct BoxCase {
    const char* name;
    kit::Size roi;
    kit::Size mask;
    BoxBorder border;
};

// "MirrorReachingTheFarSide" goes to the limit of a single reflection: a 7x5 mask reaches 3
// columns and 2 rows out, just n - 1 for a 4x3 region.
const BoxCase kBoxCases[] = {
    {"Constant", {23, 17}, {5, 5}, BoxBorder::Constant},
    {"InMemory", {23, 17}, {7, 3}, BoxBorder::InMemory},
    {"Replicate", {23, 17}, {9, 9}, BoxBorder::Replicate},
    {"Mirror", {23, 17}, {5, 7}, BoxBorder::Mirror},
    {"MirrorReachingTheFarSide", {4, 3}, {7, 5}, BoxBorder::Mirror},
    {"ReplicateWiderThanTheImage", {3, 2}, {11, 11}, BoxBorder::Replicate},
    {"EvenMask", {12, 11}, {4, 6}, BoxBorder::Replicate},
    {"ManyBands", {200, 700}, {3, 3}, BoxBorder::Mirror},
};

class BoxCases : public ::testing::TestWithParam<BoxCase> {};

// Against the direct window mean; the bits do not change with the thread count.
TEST_P(BoxCases, MatchesTheDirectMeanOnAnyThreadCount) {
    const BoxCase& c = GetParam();
    FramedPlane src(c.roi.width, c.roi.height, std::max(c.mask.width, c.mask.height));
    src.FillRandom(9);
    kittest::TestPlane<float> first(c.roi.width, c.roi.height);
    omp_set_num_threads(1);
    ASSERT_EQ(Box(src, first, c.mask, c.border, 0.75f), kit::kOk);
    for (int32_t y = 0; y < c.roi.height; ++y)
        for (int32_t x = 0; x < c.roi.width; ++x)
            ASSERT_NEAR(first.At(x, y), Mean(src, c.mask, c.border, 0.75f, x, y).mean, 1e-6)
                << x << "," << y;
    EXPECT_TRUE(first.PaddingIntact());
    omp_set_num_threads(5);
    kittest::TestPlane<float> again(c.roi.width, c.roi.height);
    ASSERT_EQ(Box(src, again, c.mask, c.border, 0.75f), kit::kOk);
    EXPECT_EQ(kittest::FirstDifference(first, again), -1);
    omp_set_num_threads(omp_get_num_procs());
}

INSTANTIATE_TEST_SUITE_P(Cases, BoxCases, ::testing::ValuesIn(kBoxCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Samples that are not finite or far beyond any pixel range, among random ones: at the edges
// (replicated, mirrored or read from the frame), on the rows where one band of the work ends and
// the next begins (63, 64), and pairs of opposite sign in one column. A NaN or an infinity shows
// only in the means whose window holds it, and a huge sample swallows no ordinary one beyond its
// window: every mean is its window's direct mean, up to the rounding its samples allow.
TEST(BoxFilter, OutsizedSamplesShowOnlyInTheWindowsThatHoldThem) {
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const float kInf = std::numeric_limits<float>::infinity();
    for (float outsized : {kNaN, kInf, -kInf, 1e17f, -3e30f, 2e7f}) {
        for (BoxBorder border :
             {BoxBorder::Constant, BoxBorder::InMemory, BoxBorder::Replicate, BoxBorder::Mirror}) {
            for (kit::Size mask : {kit::Size{5, 5}, kit::Size{4, 6}}) {
                FramedPlane src(150, 140, 3);
                src.FillRandom(5);
                for (auto [x, y] : {std::pair{10, 10}, std::pair{0, 63}, std::pair{149, 64},
                                    std::pair{70, 139}, std::pair{-2, 30}, std::pair{40, 100}})
                    src.At(x, y) = outsized;
                src.At(40, 102) = -outsized;
                kittest::TestPlane<float> first(150, 140);
                omp_set_num_threads(1);
                ASSERT_EQ(Box(src, first, mask, border, 0.25f), kit::kOk);
                for (int32_t y = 0; y < 140; ++y) {
                    for (int32_t x = 0; x < 150; ++x) {
                        const WindowMean m = Mean(src, mask, border, 0.25f, x, y);
                        const float v = first.At(x, y);
                        if (std::isnan(m.mean)) {
                            ASSERT_TRUE(std::isnan(v)) << outsized << " " << x << "," << y;
                        } else if (std::isinf(m.mean)) {
                            ASSERT_EQ(v, m.mean) << outsized << " " << x << "," << y;
                        } else {
                            ASSERT_NEAR(v, m.mean, 1e-6 * (1.0 + m.magnitude))
                                << outsized << " border " << int(border) << " mask " << mask.width
                                << " at " << x << "," << y;
                        }
                    }
                }
                omp_set_num_threads(5);
                kittest::TestPlane<float> again(150, 140);
                ASSERT_EQ(Box(src, again, mask, border, 0.25f), kit::kOk);
                EXPECT_EQ(kittest::FirstDifference(first, again), -1);
            }
        }
    }
    omp_set_num_threads(omp_get_num_procs());
}

TEST(BoxFilter, RefusalsWriteNothing) {
    FramedPlane src(5, 4, 3);
    src.FillRandom(1);
    kittest::TestPlane<float> dst(5, 4);
    const kittest::TestPlane<float> before = dst;
    const float value = 0.0f;
    // Sized for the 9x9 mask, the largest one passed below, and shared by all the calls.
    std::vector<uint8_t> buffer = Buffer({5, 4}, {9, 9});
    auto box = [&](const float* s, float* d, kit::Size mask, BoxBorder border, const float* v) {
        return kit::BoxFilter(s, src.Step(), d, dst.Step(), {5, 4}, mask, border, v, buffer.data());
    };
    // A mirrored window of reach 4 finds only 3 rows beyond the edge of a 4-row region.
    EXPECT_EQ(box(src.Origin(), dst.Data(), {9, 9}, BoxBorder::Mirror, &value), kit::kSizeError);
    EXPECT_EQ(box(src.Origin(), dst.Data(), {3, 3}, BoxBorder(0), &value), kit::kBadArgument);
    EXPECT_EQ(box(src.Origin(), dst.Data(), {3, 3}, BoxBorder(5), &value), kit::kBadArgument);
    // The constant rule has to read the value, so a null pointer is refused here.
    EXPECT_EQ(box(src.Origin(), dst.Data(), {3, 3}, BoxBorder::Constant, nullptr),
              kit::kNullPointer);
    EXPECT_EQ(box(src.Origin(), dst.Data(), {0, 3}, BoxBorder::Replicate, &value),
              kit::kMaskSizeError);
    // Source and target are the same plane: windows would read means already written in place of
    // the samples.
    EXPECT_EQ(box(dst.Data(), dst.Data(), {3, 3}, BoxBorder::Replicate, &value), kit::kBadArgument);
    EXPECT_TRUE(dst.SameBytes(before));
    int32_t bytes = 0;
    EXPECT_EQ(kit::BoxFilterBufferSize({0, 4}, {3, 3}, &bytes), kit::kSizeError);
    EXPECT_EQ(kit::BoxFilterBufferSize({4, 4}, {3, -1}, &bytes), kit::kMaskSizeError);
    // 2^30 floats take 2^32 bytes, more than the int32_t result can express.
    EXPECT_EQ(kit::BoxFilterBufferSize({1 << 30, 1}, {3, 3}, &bytes), kit::kSizeError);
}

}  // namespace
