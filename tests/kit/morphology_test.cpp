/*
 * Compares erosion, dilation and the rectangular minimum and maximum filters with a brute-force
 * search over the mask. BorderForm, PlainForm and RankForm hide the differing calls: the first
 * needs the sizes, then an initialised specification, then the operation; the second takes the
 * mask directly and reads real pixels around the region; the third needs only a buffer. BruteForce
 * and Region list pixels row by row, so whole results compare as vectors. Refused calls are
 * checked against a copy of the destination.
 */
#include "kit/morphology.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

#include "kit/alloc.h"
#include "tests/kit/framed_plane.h"

namespace {

enum class MaskKind { Full, Random, Empty };

// Cells are stored row by row without padding, width bytes to a row. The generator has a fixed
// seed, so a given size yields the same random mask on every run and a failure can be repeated.
std::vector<uint8_t> MakeMask(kit::Size size, MaskKind kind) {
    std::vector<uint8_t> mask(static_cast<size_t>(size.width) * size.height, 1);
    if (kind == MaskKind::Empty) std::fill(mask.begin(), mask.end(), 0);
    if (kind == MaskKind::Random) {
        std::mt19937 gen(11);
        for (uint8_t& b : mask)
            b = gen() % 2 ? 3 : 0;  // any non-zero byte counts
    }
    return mask;
}

// The extreme of every output pixel taken over its mask, one offset at a time.
std::vector<float> BruteForce(FramedPlane& src, const std::vector<uint8_t>& mask, kit::Size size,
                              kit::Point anchor, bool replicate, bool max) {
    std::vector<float> out;
    for (int32_t y = 0; y < src.height; ++y) {
        for (int32_t x = 0; x < src.width; ++x) {
            // Start from the value that loses to any finite pixel. With an empty mask nothing
            // replaces it, so dilation is expected to give minus infinity and erosion plus
            // infinity at every pixel.
            float e = max ? -std::numeric_limits<float>::infinity()
                          : std::numeric_limits<float>::infinity();
            for (int32_t j = 0; j < size.height; ++j) {
                for (int32_t i = 0; i < size.width; ++i) {
                    if (mask[static_cast<size_t>(j) * size.width + i] == 0) continue;
                    // The anchor is the mask cell that lies on the output pixel. With anchor.x = 1
                    // and x = 0, cell i = 0 reads column -1: clamped to column 0 when replicating,
                    // otherwise taken from the frame, which has to be wide enough.
                    int32_t sx = x + i - anchor.x;
                    int32_t sy = y + j - anchor.y;
                    if (replicate) {
                        sx = std::clamp(sx, 0, src.width - 1);
                        sy = std::clamp(sy, 0, src.height - 1);
                    }
                    const float v = src.At(sx, sy);
                    e = max ? std::max(e, v) : std::min(e, v);
                }
            }
            out.push_back(e);
        }
    }
    return out;
}

// Takes only the region's pixels, without the frame, in the order BruteForce uses.
std::vector<float> Region(FramedPlane& p) {
    std::vector<float> out;
    for (int32_t y = 0; y < p.height; ++y) {
        for (int32_t x = 0; x < p.width; ++x)
            out.push_back(p.At(x, y));
    }
    return out;
}

// The replicated-border form through its specification and buffer.
IppStatus BorderForm(FramedPlane& src, FramedPlane& dst, const std::vector<uint8_t>& mask,
                     kit::Size size, bool max) {
    // MorphologySizes takes the row width but not the height, so a specification is tied to its
    // width; the refusal test below shows another width being rejected.
    int32_t specBytes = 0;
    int32_t bufferBytes = 0;
    IppStatus status = kit::MorphologySizes(src.width, size, &specBytes, &bufferBytes);
    if (status != kit::kOk) return status;
    std::vector<uint8_t> spec(specBytes), buffer(bufferBytes);
    auto* s = reinterpret_cast<kit::MorphologySpec*>(spec.data());
    // Initialisation already needs the buffer, and the operation is then given the same one. Both
    // blocks stay in scope until the operation has returned.
    status = kit::MorphologyInit(src.width, mask.data(), size, s, buffer.data());
    if (status != kit::kOk) return status;
    auto op = max ? kit::Dilate : kit::Erode;
    return op(src.Origin(), src.Step(), dst.Origin(), dst.Step(), src.Size(), s, buffer.data());
}

// The anchor is the middle cell, or the left or upper of the two middle cells for an even side: (3
// - 1) / 2 = 1 and (4 - 1) / 2 = 1. MorphologyCases hands BruteForce an anchor from the same
// formula, so the two must change together.
IppStatus PlainForm(FramedPlane& src, FramedPlane& dst, const std::vector<uint8_t>& mask,
                    kit::Size size, bool max) {
    auto op = max ? kit::DilateInMemory : kit::ErodeInMemory;
    return op(src.Origin(), src.Step(), dst.Origin(), dst.Step(), src.Size(), mask.data(), size,
              kit::Point{(size.width - 1) / 2, (size.height - 1) / 2});
}

// There is no mask array and no specification: every cell of the rectangle counts, which is why
// the result is compared with a Full mask. The buffer size depends on the row width and the mask
// size.
IppStatus RankForm(FramedPlane& src, FramedPlane& dst, kit::Size size, kit::Point anchor,
                   bool max) {
    int32_t bufferBytes = 0;
    IppStatus status = kit::RankFilterBufferSize(src.width, size, &bufferBytes);
    if (status != kit::kOk) return status;
    std::vector<uint8_t> buffer(bufferBytes);
    auto op = max ? kit::MaxFilter : kit::MinFilter;
    return op(src.Origin(), src.Step(), dst.Origin(), dst.Step(), src.Size(), size, anchor,
              buffer.data());
}

struct MorphCase {
    const char* name;
    int32_t width;
    int32_t height;
    kit::Size mask;
    MaskKind kind;
};

class MorphologyCases : public ::testing::TestWithParam<MorphCase> {};

// Both forms, erosion and dilation, on every path and with one thread or all, against the
// brute-force extreme; the plain form reads a random margin around the region.
TEST_P(MorphologyCases, BothFormsMatchBruteForce) {
    const MorphCase& c = GetParam();
    const std::vector<uint8_t> mask = MakeMask(c.mask, c.kind);
    const kit::Point anchor{(c.mask.width - 1) / 2, (c.mask.height - 1) / 2};
    // The frame is as wide as the longer mask side, more than the mask can reach from its middle
    // anchor: a side of 21 reaches 10 cells. PlainForm and the unclamped BruteForce both read
    // these pixels.
    FramedPlane src(c.width, c.height, std::max(c.mask.width, c.mask.height));
    src.FillRandom(21);
    const int32_t threads = omp_get_max_threads();
    for (bool max : {false, true}) {
        // The same source gives two answers near the edges, one with edge pixels repeated and one
        // with the frame's pixels, so each form has its own expectation.
        const std::vector<float> replicated = BruteForce(src, mask, c.mask, anchor, true, max);
        const std::vector<float> inMemory = BruteForce(src, mask, c.mask, anchor, false, max);
        kittest::ForEachPath([&](kit::CodePath path) {
            for (int32_t t : {1, threads}) {
                omp_set_num_threads(t);
                // Both forms write to this plane in turn, so Region has to be read after the first
                // and before the second overwrites it.
                FramedPlane out(c.width, c.height);
                ASSERT_EQ(BorderForm(src, out, mask, c.mask, max), kit::kOk);
                EXPECT_EQ(Region(out), replicated) << max << int(path) << " threads " << t;
                ASSERT_EQ(PlainForm(src, out, mask, c.mask, max), kit::kOk);
                EXPECT_EQ(Region(out), inMemory) << max << int(path) << " threads " << t;
            }
            // The thread count is global, so the old one is restored before the next path starts.
            omp_set_num_threads(threads);
        });
    }
}

// The 101-cell mask reaches 50 cells each way, past the whole 37 by 29 plane from any pixel, so in
// the border form every output is the extreme of the entire plane. FullEvenSide covers one cell
// before the pixel and two after it. The case names become part of the test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Masks, MorphologyCases,
    ::testing::Values(MorphCase{"OneByOne", 37, 29, {1, 1}, MaskKind::Full},
                      MorphCase{"Full3", 37, 29, {3, 3}, MaskKind::Full},
                      MorphCase{"Full21", 37, 29, {21, 21}, MaskKind::Full},
                      MorphCase{"FullLargerThanPlane", 37, 29, {101, 101}, MaskKind::Full},
                      MorphCase{"FullEvenSide", 37, 29, {4, 4}, MaskKind::Full},
                      MorphCase{"OnePixelPlane", 1, 1, {5, 5}, MaskKind::Full},
                      MorphCase{"OneColumnPlane", 1, 50, {3, 3}, MaskKind::Full},
                      MorphCase{"ManyTiles", 300, 260, {11, 11}, MaskKind::Full},
                      MorphCase{"Random5", 37, 29, {5, 5}, MaskKind::Random},
                      MorphCase{"Random7ManyRows", 23, 300, {7, 7}, MaskKind::Random},
                      MorphCase{"EmptyMask", 9, 7, {3, 3}, MaskKind::Empty}),
    [](const ::testing::TestParamInfo<MorphCase>& info) { return std::string(info.param.name); });

struct RankCase {
    const char* name;
    int32_t width;
    int32_t height;
    kit::Size mask;
    kit::Point anchor;
};

class RankFilterCases : public ::testing::TestWithParam<RankCase> {};

TEST_P(RankFilterCases, MatchBruteForceAtAnyAnchor) {
    const RankCase& c = GetParam();
    const std::vector<uint8_t> mask = MakeMask(c.mask, MaskKind::Full);
    // No frame width is given: with replication BruteForce clamps each coordinate and reads
    // nothing outside the plane.
    FramedPlane src(c.width, c.height);
    src.FillRandom(5);
    for (bool max : {false, true}) {
        const std::vector<float> expected = BruteForce(src, mask, c.mask, c.anchor, true, max);
        kittest::ForEachPath([&](kit::CodePath path) {
            FramedPlane out(c.width, c.height);
            ASSERT_EQ(RankForm(src, out, c.mask, c.anchor, max), kit::kOk);
            EXPECT_EQ(Region(out), expected) << max << int(path);
        });
    }
}

// TopLeft looks only right and down, from x to x + 4; BottomRight has its anchor in the last cell
// and looks from x - 3 to x. TallerThanPlane spans rows y - 30 to y + 9, so each window takes in
// all five rows.
INSTANTIATE_TEST_SUITE_P(Anchors, RankFilterCases,
                         ::testing::Values(RankCase{"TopLeft", 31, 17, {5, 3}, {0, 0}},
                                           RankCase{"BottomRight", 31, 17, {4, 6}, {3, 5}},
                                           RankCase{"Off", 31, 17, {9, 2}, {6, 1}},
                                           RankCase{"TallerThanPlane", 8, 5, {3, 40}, {1, 30}}),
                         [](const ::testing::TestParamInfo<RankCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(MorphologySizes, RefusesBadWidthsAndMasks) {
    int32_t spec = 0;
    int32_t buffer = 0;
    EXPECT_EQ(kit::MorphologySizes(0, {3, 3}, &spec, &buffer), kit::kSizeError);
    EXPECT_EQ(kit::MorphologySizes(10, {0, 0}, &spec, &buffer), kit::kMaskSizeError);
    // The product of -3 and -3 is 9, a plausible cell count, so the sign of the sides has to be
    // tested and not just the product.
    EXPECT_EQ(kit::MorphologySizes(10, {-3, -3}, &spec, &buffer), kit::kMaskSizeError);
    // 46341^2 does not fit in 32 bits; 46340^2 does. The buffer stops growing once a window
    // spans the row twice over.
    EXPECT_EQ(kit::MorphologySizes(6000, {46341, 46341}, &spec, &buffer), kit::kMaskSizeError);
    // 12001 is 2 * 6000 + 1: from its middle it reaches 6000 cells each way, beyond both ends of
    // the row from any pixel, so a larger mask takes in no further columns.
    int32_t spanning = 0;
    ASSERT_EQ(kit::MorphologySizes(6000, {12001, 12001}, &spec, &spanning), kit::kOk);
    EXPECT_EQ(kit::MorphologySizes(6000, {46340, 46340}, &spec, &buffer), kit::kOk);
    EXPECT_EQ(buffer, spanning);
    // 2^30 floats take 2^32 bytes, more than a signed 32-bit byte count can hold.
    EXPECT_EQ(kit::MorphologySizes(1 << 30, {3, 3}, &spec, &buffer), kit::kSizeError);
    EXPECT_EQ(kit::RankFilterBufferSize(10, {-1, -1}, &buffer), kit::kMaskSizeError);
}

TEST(Morphology, RefusalsWriteNothing) {
    FramedPlane src(12, 9);
    src.FillRandom(1);
    // The destination holds random pixels, so that a stray write shows against the copy. One
    // comparison at the end covers all the refusals.
    FramedPlane dst(12, 9);
    dst.FillRandom(2);
    FramedPlane before = dst;
    const std::vector<uint8_t> mask(9, 1);
    int32_t specBytes = 0;
    int32_t bufferBytes = 0;
    ASSERT_EQ(kit::MorphologySizes(12, {3, 3}, &specBytes, &bufferBytes), kit::kOk);
    std::vector<uint8_t> specBlock(specBytes), buffer(bufferBytes);
    auto* spec = reinterpret_cast<kit::MorphologySpec*>(specBlock.data());
    EXPECT_EQ(kit::MorphologyInit(12, nullptr, {3, 3}, spec, buffer.data()), kit::kNullPointer);
    EXPECT_EQ(kit::MorphologyInit(12, mask.data(), {3, 3}, spec, nullptr), kit::kNullPointer);
    // This call has to succeed, or the operations below could be refused for a bad specification
    // and not for the argument under test.
    ASSERT_EQ(kit::MorphologyInit(12, mask.data(), {3, 3}, spec, buffer.data()), kit::kOk);

    const float* s = src.Origin();
    float* d = dst.Origin();
    const int32_t st = src.Step();
    // The specification was made for 12 columns, so a region of 11 does not match it.
    EXPECT_EQ(kit::Dilate(s, st, d, st, {11, 9}, spec, buffer.data()), kit::kSizeError);
    EXPECT_EQ(kit::Dilate(s, st, d, st, {12, 9}, spec, nullptr), kit::kNullPointer);
    // A row of 12 floats needs 48 bytes, so a step of 40 is too short.
    EXPECT_EQ(kit::Erode(s, 40, d, st, {12, 9}, spec, buffer.data()), kit::kStepError);
    // Valid anchors for a side of 3 are 0 to 2.
    EXPECT_EQ(kit::ErodeInMemory(s, st, d, st, {12, 9}, mask.data(), {3, 3}, {3, 1}),
              kit::kAnchorError);
    EXPECT_EQ(kit::DilateInMemory(s, st, d, st, {12, 9}, mask.data(), {0, 3}, {0, 0}),
              kit::kMaskSizeError);
    EXPECT_EQ(kit::MinFilter(s, st, d, st, {12, 9}, {3, 3}, {-1, 1}, buffer.data()),
              kit::kAnchorError);
    // Mask and anchor are both out of range here; the mask error is the one reported.
    EXPECT_EQ(kit::MaxFilter(s, st, d, st, {12, 9}, {-1, -1}, {-1, -1}, buffer.data()),
              kit::kMaskSizeError);
    EXPECT_EQ(kit::MaxFilter(s, st, d, st, {0, 9}, {3, 3}, {1, 1}, buffer.data()), kit::kSizeError);
    // Makes the allocation in the plain form fail. That form takes no buffer from the caller, so
    // running out of memory is a result it can report. The 0 afterwards switches this off for
    // later tests.
    kit::FailAllocation(1);
    EXPECT_EQ(kit::DilateInMemory(s, st, d, st, {12, 9}, mask.data(), {3, 3}, {1, 1}),
              kit::kNoMemory);
    kit::FailAllocation(0);
    EXPECT_TRUE(dst.SameRegion(before));
}

}  // namespace
