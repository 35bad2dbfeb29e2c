/*
 * Checks that the frame around an image is filled from the nearest edge sample, by a call that
 * copies from a separate source and by one that works within the target. Expected() states the
 * rule for one position and ExpectReplicated() applies it to the whole target. Each case runs with
 * one OpenMP thread and then with four; a last test passes arguments that must be refused.
 */
#include "kit/border.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>

#include "tests/kit/kit_test_support.h"

namespace {

using kittest::TestPlane;

struct BorderCase {
    const char* name;
    kit::Size src;
    kit::Size dst;
    // Top comes before left, as in the calls. Both are int32_t, so the compiler would accept a
    // swap.
    int32_t top;
    int32_t left;
};

// The right and bottom frames follow from the sizes. "Uneven" has 12 - 4 - 7 = 1 column on the
// right and 9 - 1 - 3 = 5 rows below; "LeftTopOnly" has none there.
const BorderCase kBorderCases[] = {
    {"Even", {5, 4}, {11, 10}, 3, 3},      {"Uneven", {7, 3}, {12, 9}, 1, 4},
    {"LeftTopOnly", {6, 5}, {8, 7}, 2, 2}, {"OnePixel", {1, 1}, {5, 4}, 2, 1},
    {"NoFrame", {6, 2}, {6, 2}, 0, 0},     {"Large", {300, 240}, {340, 270}, 20, 17},
};

// Sample (x, y) of dst is src at the nearest position inside it.
float Expected(const TestPlane<float>& src, const BorderCase& c, int32_t x, int32_t y) {
    // In "Uneven", with left 4 and width 7, column 0 gives -4 and is clamped to 0, and column 11
    // gives 7 and is clamped to 6.
    return src.At(std::clamp(x - c.left, 0, c.src.width - 1),
                  std::clamp(y - c.top, 0, c.src.height - 1));
}

// A failed ASSERT leaves this function but not its caller, which goes on to its next check.
void ExpectReplicated(const TestPlane<float>& src, const TestPlane<float>& dst,
                      const BorderCase& c) {
    for (int32_t y = 0; y < c.dst.height; ++y)
        for (int32_t x = 0; x < c.dst.width; ++x)
            ASSERT_EQ(dst.At(x, y), Expected(src, c, x, y)) << c.name << " " << x << "," << y;
    EXPECT_TRUE(dst.PaddingIntact());
}

class BorderCases : public ::testing::TestWithParam<BorderCase> {};

TEST_P(BorderCases, CopyAndInPlaceFillTheFrameFromTheNearestEdge) {
    const BorderCase& c = GetParam();
    TestPlane<float> src(c.src.width, c.src.height);
    // Gives each sample its own value, so a copy from a wrong position shows.
    src.Fill([](int64_t i) { return static_cast<float>(i) + 0.5f; });
    for (int32_t threads : {1, 4}) {
        omp_set_num_threads(threads);
        TestPlane<float> dst(c.dst.width, c.dst.height);
        ASSERT_EQ(kit::CopyReplicateBorder(src.Data(), src.Step(), c.src, dst.Data(), dst.Step(),
                                           c.dst, c.top, c.left),
                  kit::kOk);
        ExpectReplicated(src, dst, c);

        TestPlane<float> inPlace(c.dst.width, c.dst.height);
        // Puts the image at its place; filling the frame around it is left to the call.
        for (int32_t y = 0; y < c.src.height; ++y)
            for (int32_t x = 0; x < c.src.width; ++x)
                inPlace.At(x + c.left, y + c.top) = src.At(x, y);
        // The whole size comes first here and the image size second, the reverse of
        // CopyReplicateBorder.
        ASSERT_EQ(kit::ReplicateBorder(inPlace.Data(), inPlace.Step(), c.dst, c.src, c.top, c.left),
                  kit::kOk);
        ExpectReplicated(src, inPlace, c);
    }
    // The setting outlasts the test; later ones would otherwise run with 4 threads.
    omp_set_num_threads(omp_get_num_procs());
}

// The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, BorderCases, ::testing::ValuesIn(kBorderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A source that does not fit at its place, or a negative offset, is refused before anything is
// written.
TEST(Border, MisfitsAreRefusedAndWriteNothing) {
    TestPlane<float> src(4, 3), dst(6, 5);
    src.Fill([](int64_t i) { return static_cast<float>(i); });
    const TestPlane<float> before = dst;
    struct Misfit {
        kit::Size dst;
        int32_t top, left;
    };
    // A 4x3 image fits a 6x5 target up to top 2 and left 2. Top 3 would need 6 rows, left 3 would
    // need 7 columns, and a target 3 wide is too narrow at any offset.
    for (const Misfit& m : {Misfit{{6, 5}, 3, 0}, Misfit{{6, 5}, 0, 3}, Misfit{{6, 5}, -1, 0},
                            Misfit{{6, 5}, 0, -1}, Misfit{{3, 5}, 0, 0}}) {
        EXPECT_EQ(kit::CopyReplicateBorder(src.Data(), src.Step(), src.Size(), dst.Data(),
                                           dst.Step(), m.dst, m.top, m.left),
                  kit::kSizeError);
        EXPECT_EQ(kit::ReplicateBorder(dst.Data(), dst.Step(), m.dst, src.Size(), m.top, m.left),
                  kit::kSizeError);
    }
    EXPECT_EQ(kit::ReplicateBorder(dst.Data(), dst.Step(), dst.Size(), {0, 3}, 0, 0),
              kit::kSizeError);
    // Offsets of 1 and 1 fit, so here the null pointer is the sole fault, and in the next call the
    // step.
    EXPECT_EQ(kit::CopyReplicateBorder(nullptr, src.Step(), src.Size(), dst.Data(), dst.Step(),
                                       dst.Size(), 1, 1),
              kit::kNullPointer);
    EXPECT_EQ(kit::CopyReplicateBorder(src.Data(), src.Step(), src.Size(), dst.Data(),
                                       dst.ShortStep(), dst.Size(), 1, 1),
              kit::kStepError);
    EXPECT_TRUE(dst.SameBytes(before));
}

}  // namespace
