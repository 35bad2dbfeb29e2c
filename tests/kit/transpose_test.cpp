/*
 * Checks that transposing a float plane moves the sample at column x, row y to column y, row x,
 * for several sizes and with one and three threads. It also checks that the bytes between rows
 * stay untouched, and that refused arguments give the right error and leave the destination as it
 * was.
 */
#include "kit/transpose.h"

#include <gtest/gtest.h>
#include <omp.h>

#include "tests/kit/kit_test_support.h"

namespace {

using kittest::TestPlane;

class TransposeTest : public kittest::OnEachPath {};

// Sizes around the 8-sample register blocks and the 32-sample cache blocks.
TEST_P(TransposeTest, EverySampleLandsAtItsMirrorPosition) {
    // 9 and 17 leave one sample beyond whole blocks of 8, 33 and 65 one beyond blocks of 32, and a
    // side of 3 never fills a block.
    for (kit::Size size : {kit::Size{1, 1}, kit::Size{8, 8}, kit::Size{9, 7}, kit::Size{33, 65},
                           kit::Size{300, 17}, kit::Size{3, 301}}) {
        TestPlane<float> src(size.width, size.height);
        src.Fill(kittest::MixedSample);
        for (int32_t threads : {1, 3}) {
            omp_set_num_threads(threads);
            // A fresh destination for each thread count, so the second run cannot pass on samples
            // the first one wrote.
            TestPlane<float> dst(size.height, size.width);
            ASSERT_EQ(kit::Transpose(src.Data(), src.Step(), dst.Data(), dst.Step(), size),
                      kit::kOk);
            for (int32_t y = 0; y < size.height; ++y)
                for (int32_t x = 0; x < size.width; ++x)
                    ASSERT_TRUE(kittest::SameFloat(dst.At(y, x), src.At(x, y)))
                        << size.width << "x" << size.height << " at " << x << "," << y;
            EXPECT_TRUE(dst.PaddingIntact());
        }
    }
    omp_set_num_threads(omp_get_num_procs());
}

KIT_ON_EACH_PATH(TransposeTest);

TEST(Transpose, RefusalsWriteNothing) {
    TestPlane<float> src(5, 3), dst(3, 5);
    const TestPlane<float> before = dst;
    EXPECT_EQ(kit::Transpose(nullptr, src.Step(), dst.Data(), dst.Step(), src.Size()),
              kit::kNullPointer);
    EXPECT_EQ(kit::Transpose(src.Data(), src.Step(), dst.Data(), dst.Step(), {0, 3}),
              kit::kSizeError);
    // The destination's rows are as long as the source's columns.
    EXPECT_EQ(kit::Transpose(src.Data(), src.Step(), dst.Data(), 8, src.Size()), kit::kStepError);
    // Two samples take 8 bytes, so the shortened step is still long enough; it is refused because
    // it is no longer a whole number of 4-byte floats.
    EXPECT_EQ(kit::Transpose(src.Data(), src.Step() - 2, dst.Data(), dst.Step(), {2, 3}),
              kit::kStepError);
    EXPECT_TRUE(dst.SameBytes(before));
}

}  // namespace
