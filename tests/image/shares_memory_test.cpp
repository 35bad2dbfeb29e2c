/*
 * Checks when two images count as sharing memory: views of one image do where their samples
 * overlap, while separate images, different planes, disjoint rows and images or views without
 * samples do not.
 */
#include "image/shares_memory.h"

#include <gtest/gtest.h>

namespace {

TEST(SharesMemory, ViewsOfOneImageShareAndOthersDoNot) {
    KeImage image(12, 8, 3), other(12, 8, 3), empty;
    EXPECT_TRUE(SharesMemory(image, image));
    EXPECT_TRUE(SharesMemory(image, image.Channel(2)));
    EXPECT_TRUE(SharesMemory(image.Roi(2, 3, 4, 2), image.Inset(1)));
    EXPECT_FALSE(SharesMemory(image, other));
    EXPECT_FALSE(SharesMemory(image.Channel(0), image.Channel(1)));
    EXPECT_FALSE(SharesMemory(image.Roi(0, 0, 12, 4), image.Roi(0, 4, 12, 4)));  // disjoint rows
    EXPECT_FALSE(SharesMemory(image, empty));
    EXPECT_FALSE(SharesMemory(image.Roi(3, 3, 4, 0), image));  // no samples
}

}  // namespace
