#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <limits>
#include <vector>

#include "image/KeImage.h"
#include "kit/alloc.h"
#include "kit/dispatch.h"
#include "kit/status.h"
#include "tests/image/filter_images.h"

namespace {

void Fill(KeImage& image, float value) {
    FillImage(image, [=](int32_t, int32_t, int32_t) { return value; });
}

bool Edge(const KeImage& image, int32_t x, int32_t y) {
    return x == 0 || y == 0 || x == image.Width() - 1 || y == image.Height() - 1;
}

// A constant image of 1 with radius 1: the constant border of 0 darkens the edges, in-memory
// reads the frame around the view, replicated and mirrored edges keep 1.
TEST(BoxFilter, BorderCodesOnAConstantImage) {
    KeImage whole(10, 8, 2);
    Fill(whole, 1.0f);
    const KeImage src = whole.Inset(1);
    for (int32_t code : {1, 2, 3, 4}) {
        KeImage out;
        out.BoxFilter(src, 1, code, 0.0f, 0);
        ForEachSample(out, [&](int32_t c, int32_t x, int32_t y, float v) {
            const bool corner =
                (x == 0 || x == out.Width() - 1) && (y == 0 || y == out.Height() - 1);
            const float expected = code != 1 || !Edge(out, x, y) ? 1.0f
                                   : corner                      ? 4.0f / 9
                                                                 : 6.0f / 9;
            ASSERT_FLOAT_EQ(v, expected) << code << " " << c << ":" << x << "," << y;
        });
    }
}

TEST(BoxFilter, DivideFlagDividesAgainByTheWindow) {
    KeImage src(7, 5, 1);
    Fill(src, 9.0f);
    KeImage out;
    out.BoxFilter(src, 1, 3, 0.0f, 1);
    ForEachSample(out, [](int32_t, int32_t, int32_t, float v) { ASSERT_EQ(v, 1.0f); });
}

// In place gives what a separate target gets.
TEST(BoxFilter, InPlaceEqualsOutOfPlace) {
    KeImage src(31, 23, 2);
    FillRandom(src, 2);
    KeImage expected;
    expected.BoxFilter(src, 3, 4, 0.0f, 0);
    src.BoxFilter(src, 3, 4, 0.0f, 0);
    EXPECT_TRUE(SameSamples(src, expected));
}

// A target that overlaps its source without being it: a view shifted by a row or a column, and
// with the in-memory border also the frame the filter reads around the source. Each gets what a
// separate target gets.
TEST(BoxFilter, TargetsOverlappingTheSourceGetWhatASeparateTargetGets) {
    struct Overlap {
        int32_t code, dx, dy;
    };
    for (const Overlap& o : {Overlap{3, 0, 1}, Overlap{3, 0, -1}, Overlap{4, 1, 0},
                             Overlap{2, 0, 0}, Overlap{2, 0, 3}, Overlap{1, -2, 1}}) {
        KeImage whole(40, 30, 2);
        FillRandom(whole, 6);
        const KeImage src = whole.Roi(4, 4, 30, 20);
        KeImage expected;
        expected.BoxFilter(src, 2, o.code, 0.5f, 0);
        KeImage target = whole.Roi(4 + o.dx, 4 + o.dy, 30, 20);
        target.BoxFilter(src, 2, o.code, 0.5f, 0);
        EXPECT_TRUE(SameSamples(target, expected)) << o.code << " " << o.dx << "," << o.dy;
    }
}

// One NaN, infinity or huge finite sample in a plane of 0.5 changes only the outputs within the
// filter's reach of it (the box's radius; the sum of the radii of the passes; twice the radius
// for the guided filter, whose coefficients are box means again); every other output keeps the
// bits it has without that sample.
TEST(BoxFilter, OneOutsizedSampleChangesOnlyTheOutputsWithinReach) {
    struct Filter {
        const char* name;
        int32_t reach;
        std::function<void(KeImage&, const KeImage&)> run;
    };
    const Filter filters[] = {
        {"constant border", 1, [](KeImage& t, const KeImage& s) { t.BoxFilter(s, 1, 1, 0.0f, 0); }},
        {"replicated", 1, [](KeImage& t, const KeImage& s) { t.BoxBlur(s, 1); }},
        {"mirrored", 2, [](KeImage& t, const KeImage& s) { t.BoxFilter(s, 2, 4, 0.0f, 1); }},
        {"Gauss by boxes", 4, [](KeImage& t, const KeImage& s) { t.GaussByBoxes(s, 2.0f, 3); }},
        {"guided", 2, [](KeImage& t, const KeImage& s) { t.GuidedFilter(s, 1, 0.01f); }},
    };
    for (const Filter& f : filters) {
        for (float outsized : {std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::infinity(), 1e17f}) {
            KeImage plain(64, 64, 1);
            Fill(plain, 0.5f);
            KeImage expected;
            f.run(expected, plain);
            KeImage src(64, 64, 1);
            src.CopyFrom(plain);
            src.Pixel(0, 10, 10) = outsized;
            KeImage out;
            f.run(out, src);
            ForEachSample(out, [&](int32_t, int32_t x, int32_t y, float v) {
                if (std::abs(x - 10) <= f.reach && std::abs(y - 10) <= f.reach) return;
                ASSERT_EQ(v, expected.Pixel(0, x, y))
                    << f.name << " " << outsized << " at " << x << "," << y;
            });
            EXPECT_NE(out.Pixel(0, 10, 10), expected.Pixel(0, 10, 10)) << f.name << " " << outsized;
        }
    }
}

struct BadBox {
    const char* name;
    int32_t r;
    int32_t code;
    IppStatus status;
};

// Each refusal comes before the target is allocated or written.
TEST(BoxFilter, BadArgumentsThrowBeforeAnythingHappens) {
    KeImage src(6, 4, 1);
    for (const BadBox& b :
         {BadBox{"negative radius", -1, 3, kit::kBadArgument},
          BadBox{"code 0", 1, 0, kit::kBadArgument}, BadBox{"code 5", 1, 5, kit::kBadArgument},
          BadBox{"mirror as high as the image", 4, 4, kit::kSizeError},
          BadBox{"radius beyond 32 bits", 1 << 30, 3, kit::kSizeError}}) {
        KeImage out;
        try {
            out.BoxFilter(src, b.r, b.code, 0.0f, 0);
            ADD_FAILURE() << b.name;
        } catch (IppStatus status) {
            EXPECT_EQ(status, b.status) << b.name;
        }
        EXPECT_EQ(out.PlaneCount(), 0) << b.name;
    }
    KeImage out;
    out.BoxFilter(src, 3, 4, 0.0f, 0);  // reach 3 of 4 rows still mirrors
}

TEST(BoxFilter, WorkBufferThatCannotBeHadThrowsNoMemory) {
    KeImage src(6, 4, 1);
    KeImage out(6, 4, 1);
    const int64_t live = kit::LiveAllocations();
    kit::FailAllocation(1);
    EXPECT_THROW(out.BoxBlur(src, 1), NO_MEMORY_ERROR);
    kit::FailAllocation(0);
    EXPECT_EQ(kit::LiveAllocations(), live);
}

// The passes of the ideal-width rule, bit for bit: sigma 2 with 3 passes gives m = 1.5, rounded
// to 2 passes of radius 1 and one of radius 2. Just below the next odd width m rounds to 0 and
// every pass takes the larger radius, the first still reading src.
TEST(GaussByBoxes, RunsThePlannedPassesInOrder) {
    struct Plan {
        float sigma;
        int32_t n;
        std::vector<int32_t> radii;
    };
    KeImage src(40, 30, 2);
    FillRandom(src, 12);
    for (const Plan& p :
         {Plan{2.0f, 3, {1, 1, 2}}, Plan{1.4113f, 3, {1, 1, 1}}, Plan{0.8114f, 1, {1}},
          Plan{0.0f, 2, {0, 0}}, Plan{5.0f, 4, {3, 4, 4, 4}}}) {
        KeImage expected;
        expected.CopyFrom(src);
        for (int32_t r : p.radii) {
            KeImage next;
            next.BoxBlur(expected, r);
            expected.CopyFrom(next);
        }
        KeImage out;
        out.GaussByBoxes(src, p.sigma, p.n);
        EXPECT_TRUE(SameSamples(out, expected)) << p.sigma << " " << p.n;
        KeImage inPlace;
        inPlace.CopyFrom(src);
        inPlace.GaussByBoxes(inPlace, p.sigma, p.n);
        EXPECT_TRUE(SameSamples(inPlace, expected)) << "in place " << p.sigma << " " << p.n;
    }
}

TEST(GaussByBoxes, RefusesFewerThanOnePassAndUnusableSigmas) {
    KeImage src(8, 8, 1);
    KeImage out;
    EXPECT_THROW(out.GaussByBoxes(src, 2.0f, 0), IppStatus);
    EXPECT_THROW(out.GaussByBoxes(src, std::numeric_limits<float>::quiet_NaN(), 2), IppStatus);
    EXPECT_THROW(out.GaussByBoxes(src, 1e30f, 2), IppStatus);
    EXPECT_EQ(out.PlaneCount(), 0);
}

}  // namespace
