#include <gtest/gtest.h>

#include <algorithm>

#include "image/KeImage.h"
#include "tests/image/filter_images.h"

namespace {

float Position(int32_t c, int32_t x, int32_t y) {
    return static_cast<float>(c * 1000 + y * 100 + x);
}

// Every plane lands at (b, b) and the frame repeats the nearest edge pixel; a target wider than
// src + 2b gets the rest on the right and bottom.
TEST(ReplicateBorder, CopyFramesEveryPlane) {
    KeImage src(6, 4, 3);
    FillImage(src, Position);
    KeImage framed(6 + 5, 4 + 7, 3);
    framed.CopyReplicateBorder(src, 2);
    ForEachSample(framed, [](int32_t c, int32_t x, int32_t y, float v) {
        ASSERT_EQ(v, Position(c, std::clamp(x - 2, 0, 5), std::clamp(y - 2, 0, 3)))
            << c << ":" << x << "," << y;
    });
}

TEST(ReplicateBorder, InPlaceKeepsTheInnerRectangle) {
    KeImage image(9, 8, 2);
    FillImage(image, Position);
    image.ReplicateBorder(3);
    ForEachSample(image, [](int32_t c, int32_t x, int32_t y, float v) {
        ASSERT_EQ(v, Position(c, std::clamp(x, 3, 5), std::clamp(y, 3, 4)))
            << c << ":" << x << "," << y;
    });
}

// A target too small for src at (b, b), a negative border, and a frame that leaves no inner
// rectangle are refused with kSizeError before any pixel changes.
TEST(ReplicateBorder, ImpossibleFramesThrowAndWriteNothing) {
    KeImage src(6, 4, 1);
    FillImage(src, Position);
    KeImage target(7, 6, 1);
    FillImage(target, [](int32_t, int32_t, int32_t) { return -1.0f; });
    KeImage untouched(7, 6, 1);
    untouched.CopyFrom(target);
    EXPECT_THROW(target.CopyReplicateBorder(src, 2), IppStatus);
    EXPECT_THROW(target.CopyReplicateBorder(src, -1), IppStatus);
    KeImage empty;
    EXPECT_THROW(empty.CopyReplicateBorder(src, 0), IppStatus);
    for (int32_t d : {3, 4, -1}) {
        try {
            target.ReplicateBorder(d);
            ADD_FAILURE() << d;
        } catch (IppStatus status) {
            EXPECT_EQ(status, kit::kSizeError);
        }
    }
    EXPECT_TRUE(SameSamples(target, untouched));
    target.ReplicateBorder(2);  // a 3 x 2 inner rectangle is enough
}

// Only the empty images are allocated, both like src; nothing is computed.
TEST(AllocateOutputsLike, AllocatesOnlyTheEmptyOnes) {
    const KeImage src(5, 3, 2);
    KeImage first;
    KeImage second(7, 7, 1);
    first.AllocateOutputsLike(src, second);
    EXPECT_EQ(first.PlaneCount(), 2);
    EXPECT_EQ(first.Width(), 5);
    EXPECT_EQ(second.PlaneCount(), 1);
    EXPECT_EQ(second.Width(), 7);
    KeImage third;
    second.AllocateOutputsLike(src, third);
    EXPECT_EQ(third.Height(), 3);
}

}  // namespace
