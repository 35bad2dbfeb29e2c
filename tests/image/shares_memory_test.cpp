#include "image/shares_memory.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/image/filter_images.h"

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

// Elsewhere leaves out the same pixels plane for plane (in place), and only that.
TEST(SharesMemory, ElsewhereLeavesOutOnlyTheSamePixels) {
    KeImage image(12, 8, 3);
    EXPECT_FALSE(SharesMemoryElsewhere(image, image));
    EXPECT_FALSE(SharesMemoryElsewhere(image, image.Channel(0)));
    EXPECT_FALSE(SharesMemoryElsewhere(image.Inset(0), image));
    EXPECT_TRUE(SharesMemoryElsewhere(image, image.Channel(1)));
    EXPECT_TRUE(SharesMemoryElsewhere(image.Roi(0, 1, 12, 7), image.Roi(0, 0, 12, 7)));
    EXPECT_TRUE(SharesMemoryElsewhere(image.Roi(1, 0, 11, 8), image.Roi(0, 0, 11, 8)));
    EXPECT_TRUE(SharesMemoryElsewhere(image.Roi(0, 0, 12, 7), image));  // same start, other size
}

// Filters whose steps work sample by sample may write their own source, but a target that is a
// view of the source shifted by a row or a column (either way) would overwrite samples before
// they are read: each gets what a separate target gets.
TEST(SharesMemory, FiltersIntoAShiftedViewOfTheirSourceGetTheFreshResult) {
    struct Filter {
        const char* name;
        std::function<void(KeImage&, const KeImage&)> run;
    };
    const Filter filters[] = {
        {"guided", [](KeImage& t, const KeImage& s) { t.GuidedFilter(s, 1, 0.01f); }},
        {"recursive Gauss", [](KeImage& t, const KeImage& s) { t.RecursiveGauss(s, 2.0); }},
        {"Gauss by boxes", [](KeImage& t, const KeImage& s) { t.GaussByBoxes(s, 2.0f, 3); }},
        {"sigmoid", [](KeImage& t, const KeImage& s) { t.Sigmoid(s, 5.0f, 0.5f); }},
        {"contrast", [](KeImage& t, const KeImage& s) { t.SigmoidalContrast(s, 5.0f); }},
        {"inverse contrast", [](KeImage& t, const KeImage& s) { t.SigmoidalContrast(s, -5.0f); }},
    };
    struct Shift {
        int32_t dx, dy;
    };
    for (const Filter& f : filters) {
        for (const Shift& d : {Shift{0, 1}, Shift{0, -1}, Shift{1, 0}, Shift{-3, 2}}) {
            KeImage whole(48, 38, 2);
            FillRandom(whole, 3);
            const KeImage src = whole.Roi(4, 4, 40, 30);
            KeImage expected;
            KeImage copy(src.Size(), 2);
            copy.CopyFrom(src);
            f.run(expected, copy);
            KeImage target = whole.Roi(4 + d.dx, 4 + d.dy, 40, 30);
            f.run(target, src);
            EXPECT_TRUE(SameSamples(target, expected)) << f.name << " " << d.dx << "," << d.dy;
        }
    }
}

}  // namespace
