#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "image/KeImage.h"
#include "kit/alloc.h"
#include "tests/image/filter_images.h"

namespace {

std::vector<uint8_t> FullMask(int32_t n) {
    return std::vector<uint8_t>(static_cast<size_t>(n) * n, 1);
}

void Fill(KeImage& image, float value) {
    FillImage(image, [=](int32_t, int32_t, int32_t) { return value; });
}

// A bright corner pixel on every plane of a dark image: dilation grows it into the 2 x 2 corner
// block, erosion removes it.
TEST(Morphology, CornerPixelUnderBorderForm) {
    KeImage src(6, 5, 2);
    FillImage(src, [](int32_t, int32_t x, int32_t y) { return x == 0 && y == 0 ? 1.0f : 0.0f; });
    const std::vector<uint8_t> mask = FullMask(3);
    KeImage dilated;
    dilated.Dilate(src, mask.data(), 3, 1);
    KeImage eroded;
    eroded.Erode(src, mask.data(), 3, 1);
    ForEachSample(dilated, [](int32_t c, int32_t x, int32_t y, float v) {
        EXPECT_EQ(v, x <= 1 && y <= 1 ? 1.0f : 0.0f) << c << ":" << x << "," << y;
    });
    ForEachSample(eroded, [](int32_t c, int32_t x, int32_t y, float v) {
        EXPECT_EQ(v, 0.0f) << c << ":" << x << "," << y;
    });
}

// Dilation and erosion of src in the given form keep every sample they write (the border form
// writes every plane, the plain form plane 0).
void ExpectKept(const KeImage& src, int32_t n, uint8_t form) {
    const std::vector<uint8_t> mask = FullMask(n);
    const int32_t planes = form ? src.PlaneCount() : 1;
    KeImage dilated;
    dilated.Dilate(src, mask.data(), n, form);
    KeImage eroded;
    eroded.Erode(src, mask.data(), n, form);
    for (int32_t c = 0; c < planes; ++c) {
        EXPECT_TRUE(SamePlane(dilated, src, c)) << "n " << n << " form " << int(form);
        EXPECT_TRUE(SamePlane(eroded, src, c)) << "n " << n << " form " << int(form);
    }
}

// A one-byte mask copies; a constant image stays as it is; for either operation and form.
TEST(Morphology, OneByOneMaskAndConstantImageKeepTheSamples) {
    KeImage random(13, 9, 2);
    FillRandom(random, 1);
    KeImage constant(13, 9, 2);
    Fill(constant, 0.4f);
    for (uint8_t form : {0, 1}) {
        ExpectKept(random, 1, form);
        // The plain form reads around the region: give it the inner part of the constant image.
        ExpectKept(form ? constant.Inset(0) : constant.Inset(2), 5, form);
    }
}

// The plain form on an inset view reads the pixels around it, so it matches the border form of
// the whole image away from its edges; and it works on plane 0 alone.
TEST(Morphology, PlainFormReadsAroundTheViewOnPlaneZero) {
    const int32_t n = 7;
    const int32_t r = 3;
    const std::vector<uint8_t> mask = FullMask(n);
    KeImage whole(31, 24, 3);
    FillRandom(whole, 6);
    KeImage inner = whole.Inset(r);
    for (bool dilate : {false, true}) {
        KeImage border;
        KeImage plain(inner.Size(), 3);
        Fill(plain, -1.0f);
        KeImage untouched(inner.Size(), 3);
        Fill(untouched, -1.0f);
        if (dilate) {
            border.Dilate(whole, mask.data(), n, 1);
            plain.Dilate(inner, mask.data(), n, 0);
        } else {
            border.Erode(whole, mask.data(), n, 1);
            plain.Erode(inner, mask.data(), n, 0);
        }
        KeImage expected = border.Inset(r);
        EXPECT_TRUE(SamePlane(plain, expected, 0)) << dilate;
        EXPECT_TRUE(SamePlane(plain, untouched, 1)) << dilate;
        EXPECT_TRUE(SamePlane(plain, untouched, 2)) << dilate;
    }
}

// The plain form with a full mask takes scratch rows from the kit; without them the target
// would stay unfilled, so the operation throws and holds nothing.
TEST(Morphology, PlainFormWithoutScratchRowsThrowsNoMemory) {
    KeImage whole(20, 16, 1);
    FillRandom(whole, 3);
    const KeImage inner = whole.Inset(2);
    const std::vector<uint8_t> mask = FullMask(5);
    for (bool dilate : {false, true}) {
        KeImage target(inner.Size(), 1);
        const int64_t live = kit::LiveAllocations();
        kit::FailAllocation(1);
        EXPECT_THROW(dilate ? target.Dilate(inner, mask.data(), 5, 0)
                            : target.Erode(inner, mask.data(), 5, 0),
                     NO_MEMORY_ERROR);
        kit::FailAllocation(0);
        EXPECT_EQ(kit::LiveAllocations(), live);
    }
}

struct SetUpCase {
    const char* name;
    int32_t n;
    int64_t failingAllocation;  // after the target's planes; 0: none
    IppStatus status;
};

class MorphologySetUp : public ::testing::TestWithParam<SetUpCase> {};

// A refused set-up throws the kit's status with no work data held and no plane written.
TEST_P(MorphologySetUp, FailuresThrowHoldingNothing) {
    const SetUpCase& c = GetParam();
    KeImage src(10, 8, 2);
    FillRandom(src, 7);
    const std::vector<uint8_t> mask = FullMask(3);
    for (bool dilate : {false, true}) {
        KeImage target(10, 8, 2);
        Fill(target, -1.0f);
        KeImage untouched(10, 8, 2);
        Fill(untouched, -1.0f);
        const int64_t live = kit::LiveAllocations();
        kit::FailAllocation(c.failingAllocation);
        try {
            dilate ? target.Dilate(src, mask.data(), c.n, 1)
                   : target.Erode(src, mask.data(), c.n, 1);
            ADD_FAILURE() << "no exception";
        } catch (IppStatus thrown) {
            EXPECT_EQ(thrown, c.status);
        }
        kit::FailAllocation(0);
        EXPECT_EQ(kit::LiveAllocations(), live);
        EXPECT_TRUE(SameSamples(target, untouched));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MorphologySetUp,
    ::testing::Values(SetUpCase{"ZeroSide", 0, 0, kit::kMaskSizeError},
                      SetUpCase{"NegativeSide", -3, 0, kit::kMaskSizeError},
                      SetUpCase{"SideSquaredBeyond32Bits", 46341, 0, kit::kMaskSizeError},
                      SetUpCase{"SpecNotAllocated", 3, 1, kit::kNoMemory},
                      SetUpCase{"BufferNotAllocated", 3, 2, kit::kNoMemory}),
    [](const ::testing::TestParamInfo<SetUpCase>& info) { return std::string(info.param.name); });

TEST(Morphology, RefusedSetUpLeavesAnEmptyTargetAllocated) {
    KeImage src(10, 8, 2);
    const std::vector<uint8_t> mask = FullMask(1);
    KeImage empty;
    EXPECT_THROW(empty.Erode(src, mask.data(), 0, 1), IppStatus);
    EXPECT_EQ(empty.PlaneCount(), 2);
    EXPECT_EQ(empty.Width(), 10);
}

// For r >= 0 the rank filters are the border form with a full mask of side 2r + 1.
TEST(RankFilters, MatchTheBorderFormWithAFullMask) {
    KeImage src(29, 17, 3);
    FillRandom(src, 8);
    for (int32_t r : {0, 1, 4}) {
        const std::vector<uint8_t> mask = FullMask(2 * r + 1);
        KeImage minimum;
        minimum.MinFilter(src, r);
        KeImage eroded;
        eroded.Erode(src, mask.data(), 2 * r + 1, 1);
        KeImage maximum;
        maximum.MaxFilter(src, r);
        KeImage dilated;
        dilated.Dilate(src, mask.data(), 2 * r + 1, 1);
        EXPECT_TRUE(SameSamples(minimum, eroded)) << r;
        EXPECT_TRUE(SameSamples(maximum, dilated)) << r;
    }
    KeImage copy;
    copy.MinFilter(src, 0);
    EXPECT_TRUE(SameSamples(copy, src));
}

// A negative (or absurdly large) radius is refused by the kit for every plane: the call returns
// and the planes keep their values.
TEST(RankFilters, RefusedRadiusLeavesThePlanes) {
    KeImage src(9, 7, 2);
    FillRandom(src, 9);
    for (int32_t r : {-1, -5, INT32_MAX}) {
        KeImage target(9, 7, 2);
        Fill(target, -1.0f);
        KeImage untouched(9, 7, 2);
        Fill(untouched, -1.0f);
        const int64_t live = kit::LiveAllocations();
        target.MinFilter(src, r);
        target.MaxFilter(src, r);
        EXPECT_EQ(kit::LiveAllocations(), live);
        EXPECT_TRUE(SameSamples(target, untouched)) << r;
    }
}

}  // namespace
