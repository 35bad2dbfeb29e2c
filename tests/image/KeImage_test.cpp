/*
 * Checks how KeImage lays out its planes, who owns them and how views address them. Most ownership
 * tests take a LiveBlocks count first, run the operation in an inner scope and compare the count
 * afterwards, which exposes both leaks and planes freed too early. Failures are provoked through
 * kit::FailAllocation, which is set back to 0 before the test goes on. The view tests compare
 * addresses rather than pixel values, so a copy in place of a view would fail.
 */
#include "image/KeImage.h"

#include <gtest/gtest.h>

#include <vector>

#include "kit/alloc.h"

namespace {

// Counts the kit blocks an operation leaves alive.
class LiveBlocks {
  public:
    // The count is taken at construction, so an image created before this object is left out of
    // Added() and one created after it is included.
    LiveBlocks() : start(kit::LiveAllocations()) {}
    int64_t Added() const { return kit::LiveAllocations() - start; }

  private:
    int64_t start;
};

struct StepCase {
    int32_t width;
    int32_t step;
};

class RowSteps : public ::testing::TestWithParam<StepCase> {};

// A row takes width * 4 bytes, rounded up to a multiple of 64: 100 floats are 400 bytes and give
// 448, while 17 floats are 68 bytes and give 128. RowFloats() is the same step in floats, 448 / 4
// = 112.
TEST_P(RowSteps, RowsArePaddedTo64Bytes) {
    KeImage image(GetParam().width, 3, 2);
    for (int32_t c = 0; c < 2; ++c) {
        EXPECT_EQ(image.Step(c), GetParam().step);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(image.Plane(c)) % 64, 0u);
    }
    EXPECT_EQ(image.RowFloats(), GetParam().step / 4);
}

INSTANTIATE_TEST_SUITE_P(Widths, RowSteps,
                         ::testing::Values(StepCase{100, 448}, StepCase{16, 64}, StepCase{17, 128},
                                           StepCase{1, 64}));

TEST(KeImageAllocation, EmptySizesCannotBeAllocated) {
    EXPECT_THROW(KeImage(0, 5, 1), NO_MEMORY_ERROR);
    EXPECT_THROW(KeImage(5, 0, 1), NO_MEMORY_ERROR);
    EXPECT_THROW(KeImage(KeSize{-1, 5}, 3), NO_MEMORY_ERROR);
}

TEST(KeImageAllocation, PlaneOf2GiBIsRefused) {
    LiveBlocks blocks;
    // A row of 16384 floats is 65536 bytes and needs no padding; times 32768 rows this is one byte
    // more than a signed 32-bit size can hold.
    EXPECT_THROW(KeImage(16384, 32768, 1), NO_MEMORY_ERROR);  // exactly 2^31 bytes
    EXPECT_EQ(blocks.Added(), 0);
}

TEST(KeImageAllocation, FailureOnAnyPlaneReleasesTheOthers) {
    // Fails the first, second and third allocation in turn, so that zero, one and then two
    // finished planes have to be released when the constructor throws.
    for (int64_t failing = 1; failing <= 3; ++failing) {
        LiveBlocks blocks;
        kit::FailAllocation(failing);
        EXPECT_THROW(KeImage(8, 8, 3), NO_MEMORY_ERROR) << "plane " << failing;
        kit::FailAllocation(0);
        EXPECT_EQ(blocks.Added(), 0) << "plane " << failing;
    }
}

TEST(KeImageAllocation, EmptyImageOwnsNothing) {
    LiveBlocks blocks;
    {
        KeImage empty;
        EXPECT_EQ(empty.PlaneCount(), 0);
        EXPECT_EQ(empty.OwnershipKind(), KeImage::kOwner);
        // A channel of an image without planes is an empty view, not an error.
        KeImage channel = empty.Channel(0);
        EXPECT_EQ(channel.PlaneCount(), 0);
    }
    EXPECT_EQ(blocks.Added(), 0);
}

TEST(KeImageOwnership, EveryPlaneIsFreedOnceByItsOwner) {
    LiveBlocks blocks;
    {
        KeImage owner(10, 8, 3);
        // An owner holds one block per plane.
        EXPECT_EQ(blocks.Added(), 3);
        {
            KeImage channel = owner.Channel(2);
            KeImage strip;
            strip.Strip(owner, KeSize{10, 4}, 1, 2, 0);
            KeImage inset = owner.Inset(1);
            KeImage roi = owner.Roi(2, 2, 3, 3);
            EXPECT_EQ(channel.OwnershipKind(), KeImage::kChannelView);
            EXPECT_EQ(strip.OwnershipKind(), KeImage::kStripView);
            // An inset has no kind of its own and reports itself as a strip view.
            EXPECT_EQ(inset.OwnershipKind(), KeImage::kStripView);
            EXPECT_EQ(roi.OwnershipKind(), KeImage::kRoiView);
        }
        // The views are gone by now while the owner still lives; a view that freed a plane would
        // bring the count below 3.
        EXPECT_EQ(blocks.Added(), 3);  // views released no plane
        owner.Pixel(0, 3, 3) = 0.5f;   // and left the parent usable
        EXPECT_EQ(owner.Pixel(0, 3, 3), 0.5f);
    }
    EXPECT_EQ(blocks.Added(), 0);
}

TEST(KeImageOwnership, ExternalBufferIsNeitherCopiedNorReleased) {
    std::vector<float> buffer(4 * 3 * 2, 0.0f);
    LiveBlocks blocks;
    {
        KeImage wrapped(buffer.data(), KeSize{4, 3}, 2);
        EXPECT_EQ(wrapped.OwnershipKind(), KeImage::kExternal);
        // External rows are packed, 4 floats * 4 bytes = 16, without the padding to 64 that owned
        // planes get.
        EXPECT_EQ(wrapped.Step(1), 16);
        wrapped.Pixel(1, 3, 2) = 7.0f;
    }
    // Plane 1 starts after the 4 * 3 = 12 floats of plane 0; row 2 and column 3 then lead to index
    // 23, the last float in the buffer.
    EXPECT_EQ(buffer[12 + 2 * 4 + 3], 7.0f);
    EXPECT_EQ(blocks.Added(), 0);
}

TEST(KeImageViews, ChannelViewSharesTheParentsEntry) {
    KeImage image(5, 4, 3);
    KeImage channel = image.Channel(1);
    EXPECT_EQ(channel.PlaneCount(), 1);
    EXPECT_EQ(channel.Plane0(), image.Plane(1));
    // The view points into the parent's own step array, so the parent has to outlive it.
    EXPECT_EQ(channel.StepArray(), image.StepArray() + 1);
    EXPECT_EQ(channel.Width(), 5);
    EXPECT_EQ(channel.Height(), 4);
}

struct StripCase {
    int32_t parentRows, stripRows, count, overlap;
    std::vector<int32_t> startRows;
    int32_t lastRows;
};

class StripGeometry : public ::testing::TestWithParam<StripCase> {};

// Strip s starts at row s * (stripRows - overlap). With 30 rows and an overlap of 4 the starts are
// 0, 26 and 52.
TEST_P(StripGeometry, StripsStartWhereTheyShouldAndTheLastTakesTheRest) {
    const StripCase& sc = GetParam();
    KeImage parent(7, sc.parentRows, 2);
    for (int32_t s = 0; s < sc.count; ++s) {
        KeImage strip;
        strip.Strip(parent, KeSize{7, sc.stripRows}, s, sc.count, sc.overlap);
        EXPECT_EQ(strip.PlaneCount(), 2);
        EXPECT_EQ(strip.StepArray(), parent.StepArray());
        for (int32_t k = 0; k < 2; ++k) {
            EXPECT_EQ(strip.Plane(k), &parent.Pixel(k, 0, sc.startRows[s])) << "strip " << s;
        }
        // The last strip runs to the end of the parent whatever stripRows says, so it can be
        // shorter (101 - 78 = 23 instead of 26) or taller (100 - 52 = 48 instead of 30).
        const int32_t rows = s == sc.count - 1 ? sc.lastRows : sc.stripRows;
        EXPECT_EQ(strip.Height(), rows) << "strip " << s;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StripGeometry,
                         ::testing::Values(StripCase{101, 26, 4, 0, {0, 26, 52, 78}, 23},
                                           StripCase{100, 30, 3, 4, {0, 26, 52}, 48},
                                           StripCase{200, 50, 4, 0, {0, 50, 100, 150}, 50}));

TEST(KeImageViews, StripsOfStripsReachTheSamePixels) {
    KeImage image(6, 40, 1);
    KeImage strip;
    strip.Strip(image, KeSize{6, 20}, 1, 2, 0);  // rows 20..39
    KeImage slice;
    slice.Strip(strip, KeSize{6, 10}, 1, 2, 0);  // rows 30..39
    // The offset counts from the strip, not from the whole image: 20 + 10 = 30.
    EXPECT_EQ(slice.Plane0(), &image.Pixel(0, 0, 30));
    EXPECT_EQ(slice.Height(), 10);
}

// A parent without planes has no row step to offset by: its strips are empty.
TEST(KeImageViews, StripOfAnEmptyParentIsEmpty) {
    KeImage parent;
    KeImage strip;
    strip.Strip(parent, KeSize{6, 10}, 1, 2, 0);
    EXPECT_EQ(strip.PlaneCount(), 0);
    EXPECT_EQ(strip.OwnershipKind(), KeImage::kStripView);
}

TEST(KeImageViews, InsetShrinksAndANegativeInsetWidens) {
    KeImage image(10, 8, 2);
    KeImage inset = image.Inset(1);
    EXPECT_EQ(inset.Width(), 8);
    EXPECT_EQ(inset.Height(), 6);
    EXPECT_EQ(inset.Plane(1), &image.Pixel(1, 1, 1));

    // Leaves 4 by 4 pixels starting at (3, 2). Widening by 2 on each side gives 8 by 8 from (1,
    // 0), which still lies inside the 10 by 8 image.
    KeImage inner = image.Inset(3, 2);
    KeImage widened = inner.Inset(-2);
    EXPECT_EQ(widened.Width(), 8);
    EXPECT_EQ(widened.Height(), 8);
    EXPECT_EQ(widened.Plane0(), &image.Pixel(0, 1, 0));
}

TEST(KeImageViews, RoiStartsAtItsCorner) {
    KeImage image(10, 8, 3);
    KeImage roi = image.Roi(2, 3, 4, 5);
    EXPECT_EQ(roi.Width(), 4);
    EXPECT_EQ(roi.Height(), 5);
    EXPECT_EQ(roi.PlaneCount(), 3);
    // Pixel() takes the plane first, then x and y, so this is plane 2 at (2, 3).
    EXPECT_EQ(roi.Plane(2), &image.Pixel(2, 2, 3));
}

TEST(KeImageViews, PixelAddressesEveryPlaneWithPlaneZerosStep) {
    std::vector<float> buffer(64, 0.0f);
    KeImage wrapped(buffer.data(), KeSize{4, 4}, 2);
    KeImage roi = wrapped.Roi(0, 0, 4, 4);
    // With packed rows of 4 floats the pixel lies 2 * 4 + 1 = 9 floats into plane 1. One step
    // serves all planes, so they have to share the same row length.
    EXPECT_EQ(&roi.Pixel(1, 1, 2), roi.Plane(1) + 2 * roi.RowFloats() + 1);
}

TEST(KeImageGrowth, GrowPlanesKeepsPlaneZeroAndAddsPlanesOfThisSize) {
    KeImage image(9, 5, 1);
    float* plane0 = image.Plane0();
    image.Pixel(0, 4, 4) = 0.25f;
    // Built before the count starts, so that only the planes added by GrowPlanes() are counted.
    KeImage three(9, 5, 3);
    LiveBlocks blocks;
    image.GrowPlanes(three);
    // The argument has three planes and the image one, so two are allocated; plane 0 keeps its
    // address and contents.
    EXPECT_EQ(blocks.Added(), 2);
    EXPECT_EQ(image.PlaneCount(), 3);
    EXPECT_EQ(image.Plane0(), plane0);
    EXPECT_EQ(image.Pixel(0, 4, 4), 0.25f);
    EXPECT_EQ(image.Step(2), image.Step(0));
}

TEST(KeImageGrowth, FailedGrowthLeavesTheImageAsItWas) {
    KeImage image(9, 5, 1);
    float* plane0 = image.Plane0();
    KeImage three(9, 5, 3);
    LiveBlocks blocks;
    // The first new plane succeeds and the second fails, so the first has to be released again
    // before the exception leaves.
    kit::FailAllocation(2);
    EXPECT_THROW(image.GrowPlanes(three), NO_MEMORY_ERROR);
    kit::FailAllocation(0);
    EXPECT_EQ(blocks.Added(), 0);
    EXPECT_EQ(image.PlaneCount(), 1);
    EXPECT_EQ(image.Plane0(), plane0);
}

TEST(KeImageAdopt, AdoptingMovesThePlanesToOneOwner) {
    LiveBlocks blocks;
    {
        KeImage source(4, 4, 2);
        float* plane1 = source.Plane(1);
        KeImage target(4, 4, 3);
        // The target gives up its own three planes and takes over the source's two, leaving the
        // source empty so that they are not freed twice.
        target.Adopt(&source);
        EXPECT_EQ(target.PlaneCount(), 2);
        EXPECT_EQ(target.Plane(1), plane1);
        EXPECT_EQ(source.PlaneCount(), 0);
        // Adopting itself has to change nothing; releasing its planes first would destroy the very
        // ones it is about to take.
        target.Adopt(&target);
        EXPECT_EQ(target.PlaneCount(), 2);
        KeImage adopter(&target);
        EXPECT_EQ(adopter.Plane(1), plane1);
        // Of the five planes allocated only the two adopted ones remain, which shows that the
        // constructor taking a pointer moves them as well.
        EXPECT_EQ(blocks.Added(), 2);
    }
    EXPECT_EQ(blocks.Added(), 0);
}

}  // namespace
