/*
 * Checks linear resizing against a double-precision mix of four pixels. Prepare runs the setup in
 * the order the calls need (specification size, initialisation, buffer size) and Resize then
 * performs the operation with the two blocks. The size cases first hold the Baseline path to the
 * reference within a tolerance, then use its output as the expectation for each path and thread
 * count. Other tests cover resizing to the same size, empty destinations, which give a warning and
 * change nothing, and refused arguments.
 */
#include "kit/resize.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/kit/framed_plane.h"

namespace {

// Owns the memory that the caller must supply. Spec() points into the vector's bytes, so a pointer
// from it is good only until spec is assigned again or the struct goes away.
struct ResizeBlocks {
    std::vector<uint8_t> spec;
    std::vector<uint8_t> buffer;
    kit::ResizeSpec* Spec() { return reinterpret_cast<kit::ResizeSpec*>(spec.data()); }
};

IppStatus Prepare(kit::Size from, kit::Size to, ResizeBlocks* blocks) {
    int32_t specBytes = 0;
    IppStatus status = kit::ResizeLinearSpecSize(from, to, &specBytes);
    if (status != kit::kOk) return status;
    blocks->spec.assign(specBytes, 0);
    // Each step relies on the one before: the block must have its size before it is initialised,
    // and ResizeBufferSize takes the initialised specification. kNoOperation is not kOk either, so
    // an empty destination ends the setup early.
    status = kit::ResizeLinearInit(from, to, blocks->Spec());
    if (status != kit::kOk) return status;
    int32_t bufferBytes = 0;
    status = kit::ResizeBufferSize(blocks->Spec(), to, &bufferBytes);
    blocks->buffer.assign(bufferBytes, 0);
    return status;
}

IppStatus Resize(FramedPlane& src, FramedPlane& dst) {
    ResizeBlocks blocks;
    const IppStatus status = Prepare(src.Size(), dst.Size(), &blocks);
    if (status != kit::kOk) return status;
    return kit::ResizeLinear(src.Origin(), src.Step(), dst.Origin(), dst.Step(), dst.Size(),
                             blocks.Spec(), blocks.buffer.data());
}

// The four-pixel mix in double precision.
double Reference(FramedPlane& src, int32_t dstW, int32_t dstH, int32_t x, int32_t y) {
    // Pixel centres sit at half positions. Going from 64 to 32 columns, x = 0 maps to 0.5 * 64 /
    // 32 - 0.5 = 0.5, which is the mean of columns 0 and 1.
    const double u = (x + 0.5) * src.width / dstW - 0.5;
    const double v = (y + 0.5) * src.height / dstH - 0.5;
    // A plain cast would round towards zero, but u can be negative: from 2 to 9 columns, x = 0
    // gives -0.389, so x0 = -1 and fx = 0.611. Clamping then makes both neighbours column 0,
    // whereas x0 = 0 would bring in column 1 with a negative weight.
    const int32_t x0 = static_cast<int32_t>(std::floor(u));
    const int32_t y0 = static_cast<int32_t>(std::floor(v));
    const double fx = u - x0;
    const double fy = v - y0;
    auto at = [&](int32_t px, int32_t py) {
        return double(src.At(std::clamp(px, 0, src.width - 1), std::clamp(py, 0, src.height - 1)));
    };
    return (1 - fx) * (1 - fy) * at(x0, y0) + fx * (1 - fy) * at(x0 + 1, y0) +
           (1 - fx) * fy * at(x0, y0 + 1) + fx * fy * at(x0 + 1, y0 + 1);
}

struct ResizeCase {
    const char* name;
    kit::Size from;
    kit::Size to;
};

class ResizeCases : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(ResizeCases, MatchesTheMixOnEveryPathAndThreadCount) {
    const ResizeCase& c = GetParam();
    FramedPlane src(c.from.width, c.from.height);
    src.FillRandom(9);
    FramedPlane expected(c.to.width, c.to.height);
    // The path is chosen explicitly, so that the expected plane does not depend on which path was
    // selected before.
    kit::SelectPath(kit::CodePath::Baseline);
    ASSERT_EQ(Resize(src, expected), kit::kOk);
    for (int32_t y = 0; y < c.to.height; ++y) {
        for (int32_t x = 0; x < c.to.width; ++x)
            ASSERT_NEAR(expected.At(x, y), Reference(src, c.to.width, c.to.height, x, y), 1e-6)
                << x << "," << y;
    }
    const int32_t threads = omp_get_max_threads();
    kittest::ForEachPath([&](kit::CodePath path) {
        for (int32_t t : {1, threads}) {
            omp_set_num_threads(t);
            FramedPlane out(c.to.width, c.to.height);
            ASSERT_EQ(Resize(src, out), kit::kOk);
            EXPECT_TRUE(out.SameRegion(expected)) << int(path) << " threads " << t;
        }
        omp_set_num_threads(threads);
    });
}

// ToOnePixel samples the middle: u = 49.5 and v = 1, so the result is the mean of columns 49 and
// 50 in row 1. SmallestSource uses sides of 2, since the refusal cases below reject a source side
// of 1.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ResizeCases,
    ::testing::Values(ResizeCase{"Half", {64, 48}, {32, 24}},
                      ResizeCase{"Double", {33, 17}, {66, 34}},
                      ResizeCase{"Uneven", {7, 5}, {3, 11}},
                      ResizeCase{"SmallestSource", {2, 2}, {9, 9}},
                      ResizeCase{"ToOnePixel", {100, 3}, {1, 1}},
                      ResizeCase{"LargeEnoughForThreads", {300, 260}, {611, 97}}),
    [](const ::testing::TestParamInfo<ResizeCase>& info) { return std::string(info.param.name); });

// Same size: every finite pixel comes back exactly, also beside infinities and NaNs.
TEST(ResizeLinear, OwnSizeCopiesEveryFinitePixel) {
    FramedPlane src(19, 13);
    src.FillRandom(4);
    // At equal sizes the neighbour to the right has weight 0, but 0 times infinity is NaN. A plain
    // four-pixel mix would therefore spoil pixels such as (4, 5), which this test requires to come
    // back unchanged.
    src.At(5, 5) = std::numeric_limits<float>::infinity();
    src.At(6, 7) = std::numeric_limits<float>::quiet_NaN();
    kittest::ForEachPath([&](kit::CodePath) {
        FramedPlane out(19, 13);
        ASSERT_EQ(Resize(src, out), kit::kOk);
        for (int32_t y = 0; y < 13; ++y) {
            for (int32_t x = 0; x < 19; ++x) {
                // What comes out at the infinity and the NaN themselves is left open.
                if (std::isfinite(src.At(x, y))) {
                    ASSERT_EQ(out.At(x, y), src.At(x, y)) << x << "," << y;
                }
            }
        }
    });
}

struct StatusCase {
    const char* name;
    kit::Size from;
    kit::Size to;
    IppStatus status;
};

class ResizeRefusals : public ::testing::TestWithParam<StatusCase> {};

TEST_P(ResizeRefusals, EverySpecStepReportsIt) {
    const StatusCase& c = GetParam();
    int32_t specBytes = 0;
    EXPECT_EQ(kit::ResizeLinearSpecSize(c.from, c.to, &specBytes), c.status);
    // A fixed block serves the refused sizes too, for which specBytes is no size to rely on.
    std::vector<uint8_t> spec(4096);
    auto* s = reinterpret_cast<kit::ResizeSpec*>(spec.data());
    EXPECT_EQ(kit::ResizeLinearInit(c.from, c.to, s), c.status);
    if (c.status != kit::kNoOperation) return;
    // A warning leaves a usable specification that keeps doing nothing.
    int32_t bufferBytes = 0;
    EXPECT_EQ(kit::ResizeBufferSize(s, c.to, &bufferBytes), kit::kNoOperation);
    FramedPlane src(c.from.width, c.from.height);
    // The requested size has a zero side, so the destination gets 4 by 4 pixels of its own in
    // which a write would show.
    FramedPlane dst(4, 4);
    dst.FillRandom(1);
    FramedPlane before = dst;
    // At least one byte, since data() of an empty vector may be null and the call could then be
    // refused for that instead.
    std::vector<uint8_t> buffer(std::max(bufferBytes, 1));
    EXPECT_EQ(kit::ResizeLinear(src.Origin(), src.Step(), dst.Origin(), dst.Step(), c.to, s,
                                buffer.data()),
              kit::kNoOperation);
    EXPECT_TRUE(dst.SameRegion(before));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ResizeRefusals,
    ::testing::Values(StatusCase{"OneColumnSource", {1, 5}, {4, 4}, kit::kSizeError},
                      StatusCase{"OneRowSource", {5, 1}, {4, 4}, kit::kSizeError},
                      StatusCase{"NegativeDestination", {5, 5}, {-1, 4}, kit::kSizeError},
                      StatusCase{"ZeroWidthDestination", {5, 5}, {0, 4}, kit::kNoOperation},
                      StatusCase{"ZeroHeightDestination", {5, 5}, {4, 0}, kit::kNoOperation}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

TEST(ResizeLinear, RefusesMissingBlocksAndOtherSizes) {
    FramedPlane src(8, 8);
    FramedPlane dst(4, 4);
    dst.FillRandom(2);
    FramedPlane before = dst;
    ResizeBlocks blocks;
    ASSERT_EQ(Prepare(src.Size(), dst.Size(), &blocks), kit::kOk);
    int32_t bytes = 0;
    EXPECT_EQ(kit::ResizeBufferSize(nullptr, {4, 4}, &bytes), kit::kNullPointer);
    // The specification was made for 4 by 4; a destination that differs in just one side is
    // refused, here and in ResizeLinear below.
    EXPECT_EQ(kit::ResizeBufferSize(blocks.Spec(), {4, 3}, &bytes), kit::kSizeError);
    const float* s = src.Origin();
    float* d = dst.Origin();
    uint8_t* buf = blocks.buffer.data();
    EXPECT_EQ(kit::ResizeLinear(s, src.Step(), d, dst.Step(), {4, 4}, nullptr, buf),
              kit::kNullPointer);
    EXPECT_EQ(kit::ResizeLinear(s, src.Step(), d, dst.Step(), {4, 4}, blocks.Spec(), nullptr),
              kit::kNullPointer);
    EXPECT_EQ(kit::ResizeLinear(s, src.Step(), d, dst.Step(), {3, 4}, blocks.Spec(), buf),
              kit::kSizeError);
    // A source row of 8 floats takes 32 bytes, so a step of 16 is too short. The call passes only
    // the destination size, so the source width has to come from the specification.
    EXPECT_EQ(kit::ResizeLinear(s, 16, d, dst.Step(), {4, 4}, blocks.Spec(), buf), kit::kStepError);
    EXPECT_TRUE(dst.SameRegion(before));
}

}  // namespace
