/*
 * Tests resizing a source into a target: the sample values, the planes it touches and what happens
 * when a request cannot be carried out. A refused size returns quietly and leaves existing planes
 * alone, while running out of memory throws NO_MEMORY_ERROR. The failure tests arm the kit's
 * allocation hook just before the call, switch it off right after and compare the live count to
 * show that nothing leaked.
 */
#include <gtest/gtest.h>

#include "image/KeImage.h"
#include "kit/alloc.h"
#include "tests/image/filter_images.h"

namespace {

TEST(Resize, ToOwnSizeReproducesEveryPixel) {
    KeImage src(37, 23, 3);
    FillRandom(src, 1);
    KeImage same;
    same.Resize(src, src.Size());
    ASSERT_EQ(same.PlaneCount(), 3);
    EXPECT_TRUE(SameSamples(same, src));
}

// An empty target gets the size and the source's plane count; halving averages 2 x 2 blocks.
TEST(Resize, HalfSizeAveragesBlocks) {
    KeImage src(40, 30, 2);
    FillRandom(src, 2);
    KeImage half;
    half.Resize(src, KeSize{20, 15});
    ASSERT_EQ(half.PlaneCount(), 2);
    ASSERT_EQ(half.Width(), 20);
    ASSERT_EQ(half.Height(), 15);
    ForEachSample(half, [&](int32_t c, int32_t x, int32_t y, float v) {
        // Casting the first operand makes the whole sum run in double. Target pixel (3, 2), for
        // example, averages source columns 6 and 7 of rows 4 and 5.
        const double mean = (double(src.Pixel(c, 2 * x, 2 * y)) + src.Pixel(c, 2 * x + 1, 2 * y) +
                             src.Pixel(c, 2 * x, 2 * y + 1) + src.Pixel(c, 2 * x + 1, 2 * y + 1)) /
                            4;
        ASSERT_NEAR(v, mean, 1e-6) << c << ":" << x << "," << y;
    });
}

// Only the source's planes are resized; the target's further planes keep their values.
TEST(Resize, ProcessesTheSourcesPlanes) {
    KeImage src(8, 8, 1);
    FillRandom(src, 3);
    KeImage target(8, 8, 2);
    FillImage(target, [](int32_t, int32_t, int32_t) { return -1.0f; });
    // Starts from the same fill as the target but is never resized, so it shows what plane 1 must
    // still hold.
    KeImage untouched(8, 8, 2);
    FillImage(untouched, [](int32_t, int32_t, int32_t) { return -1.0f; });
    target.Resize(src, src.Size());
    EXPECT_TRUE(SamePlane(target, src, 0));
    EXPECT_TRUE(SamePlane(target, untouched, 1));
}

struct RefusedCase {
    const char* name;
    KeSize source;
    KeSize size;
    int64_t failingAllocation;  // 0: none
};

class ResizeRefusals : public ::testing::TestWithParam<RefusedCase> {};

// The kit's refusals are not examined: the call returns, the planes keep their values and
// nothing stays allocated.
TEST_P(ResizeRefusals, LeaveThePlanesAsTheyWere) {
    const RefusedCase& c = GetParam();
    KeImage src(c.source, 1);
    FillRandom(src, 4);
    KeImage target(6, 6, 1);
    FillImage(target, [](int32_t, int32_t, int32_t) { return -1.0f; });
    KeImage untouched(6, 6, 1);
    FillImage(untouched, [](int32_t, int32_t, int32_t) { return -1.0f; });
    // Taken once the three images exist, so a difference afterwards can only come from the resize.
    const int64_t live = kit::LiveAllocations();
    kit::FailAllocation(c.failingAllocation);
    target.Resize(src, c.size);
    kit::FailAllocation(0);
    EXPECT_EQ(kit::LiveAllocations(), live);
    EXPECT_TRUE(SameSamples(target, untouched));
}

// A source one pixel wide or high is refused even for a valid 6 x 6 target size, and so is a zero
// target side. The cases all leave the hook off, so the sizes alone cause the refusal.
INSTANTIATE_TEST_SUITE_P(Cases, ResizeRefusals,
                         ::testing::Values(RefusedCase{"OneColumnSource", {1, 6}, {6, 6}, 0},
                                           RefusedCase{"OneRowSource", {6, 1}, {6, 6}, 0},
                                           RefusedCase{"ZeroWidth", {6, 6}, {0, 6}, 0},
                                           RefusedCase{"ZeroHeight", {6, 6}, {6, 0}, 0}),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Resize, EmptyTargetThatCannotBeAllocatedThrowsNoMemory) {
    KeImage src(6, 6, 2);
    KeImage target;
    // The zero width that a target with planes merely refuses throws here, because the empty
    // target has to be allocated first.
    EXPECT_THROW(target.Resize(src, KeSize{0, 6}), NO_MEMORY_ERROR);
    const int64_t live = kit::LiveAllocations();
    // The first allocation succeeds and the second fails, so an unchanged live count means the
    // first block was given back.
    kit::FailAllocation(2);
    EXPECT_THROW(target.Resize(src, KeSize{3, 3}), NO_MEMORY_ERROR);
    kit::FailAllocation(0);
    EXPECT_EQ(kit::LiveAllocations(), live);
}

// Memory running out is not a refusal: the reduced blur resizes into fresh planes, which would
// pass unfilled for its result.
TEST(Resize, WorkDataThatCannotBeAllocatedThrowsNoMemory) {
    // The target already has its 6 x 6 planes, so the first and second allocations counted here
    // are ones the resize makes for its own work.
    for (int64_t failing : {1, 2}) {
        KeImage src(12, 12, 1);
        FillRandom(src, 4);
        KeImage target(6, 6, 1);
        const int64_t live = kit::LiveAllocations();
        kit::FailAllocation(failing);
        EXPECT_THROW(target.Resize(src, KeSize{6, 6}), NO_MEMORY_ERROR) << "allocation " << failing;
        kit::FailAllocation(0);
        EXPECT_EQ(kit::LiveAllocations(), live);
    }
}

}  // namespace
