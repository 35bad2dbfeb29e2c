/*
 * Checks a transform in which each of three target planes is a weighted sum of three source planes
 * plus an offset. Planes3 keeps the planes together with the pointer array the call takes. One
 * test compares a separate and an in-place run with the sum worked out per sample, the other
 * checks that faulty arguments are refused.
 */
#include "kit/color.h"

#include <gtest/gtest.h>

#include "kit_test_support.h"

namespace {

using kittest::TestPlane;

class ColorTwistTest : public kittest::OnEachPath {};
KIT_ON_EACH_PATH(ColorTwistTest);

// Row r makes target plane r: three weights for the source planes, then the offset. Sources of 1,
// 1, 1 give -0.25 + 1.5 - 0.125 + 0.5 = 1.625 in the second row.
const float kMatrix[3][4] = {
    {0.299f, 0.587f, 0.114f, 0.0f},
    {-0.25f, 1.5f, -0.125f, 0.5f},
    {1.0f, -0.0009f, 1.4017f, -2.0f},
};

struct Planes3 {
    Planes3(kit::Size size, int32_t pad)
        : p{{size.width, size.height, 1, pad},
            {size.width, size.height, 1, pad},
            {size.width, size.height, 1, pad}} {}
    float* const* Pointers() {
        // Filled anew at each call, because a copied Planes3 takes over an array that points at
        // the planes of the object it came from.
        ptrs[0] = p[0].Data(), ptrs[1] = p[1].Data(), ptrs[2] = p[2].Data();
        return ptrs;
    }
    TestPlane<float> p[3];
    float* ptrs[3];
};

TEST_P(ColorTwistTest, EachTargetIsTheRowOfTheMatrixAlsoInPlace) {
    for (kit::Size size :
         {kit::Size{17, 5}, kit::Size{1, 1}, kit::Size{100, 3}, kit::Size{200, 120}}) {
        Planes3 src(size, 3), dst(size, 6);
        for (int32_t c = 0; c < 3; ++c) {
            // The planes draw on interleaved sample numbers, 0, 3, 6 for the first and 1, 4, 7 for
            // the second, so no two share a number.
            src.p[c].Fill([c](int64_t i) { return kittest::MixedSample(i * 3 + c); });
        }
        Planes3 inPlace = src;
        ASSERT_EQ(kit::ColorTwist3(src.Pointers(), src.p[0].Step(), dst.Pointers(), dst.p[0].Step(),
                                   size, kMatrix),
                  kit::kOk);
        // In place, the first target overwrites a source that the other two rows still need, so
        // the three values of a pixel must be read before any is written.
        ASSERT_EQ(kit::ColorTwist3(inPlace.Pointers(), inPlace.p[0].Step(), inPlace.Pointers(),
                                   inPlace.p[0].Step(), size, kMatrix),
                  kit::kOk);
        for (int32_t r = 0; r < 3; ++r) {
            for (int32_t y = 0; y < size.height; ++y) {
                for (int32_t x = 0; x < size.width; ++x) {
                    const float s0 = src.p[0].At(x, y), s1 = src.p[1].At(x, y),
                                s2 = src.p[2].At(x, y);
                    // Adds the terms one by one in a fixed order, since another order may round
                    // differently.
                    float expected = kMatrix[r][0] * s0;
                    expected += kMatrix[r][1] * s1;
                    expected += kMatrix[r][2] * s2;
                    expected += kMatrix[r][3];
                    ASSERT_TRUE(kittest::SameFloat(dst.p[r].At(x, y), expected))
                        << "plane " << r << " at " << x << "," << y;
                    ASSERT_TRUE(kittest::SameFloat(inPlace.p[r].At(x, y), expected));
                }
            }
            EXPECT_TRUE(dst.p[r].PaddingIntact());
            EXPECT_TRUE(inPlace.p[r].PaddingIntact());
        }
    }
}

TEST(ColorTwistRefusal, FaultsWriteNothing) {
    const kit::Size size{6, 3};
    Planes3 src(size, 3), dst(size, 3);
    float* const* in = src.Pointers();
    float* const* out = dst.Pointers();
    // The faults hit the third source and the second target, so a check of the first pointers
    // alone would not pass.
    kittest::ExpectStandardRefusals(dst.p[1], [&](const kittest::Fault& x) {
        const float* const s[3] = {in[0], in[1], x.Source(in[2])};
        float* const d[3] = {out[0], x.Target(out[1]), out[2]};
        return kit::ColorTwist3(s, x.SourceStep(src.p[2]), d, x.TargetStep(dst.p[1]),
                                x.Region(size), kMatrix);
    });
    const Planes3 before = dst;
    // Here the array of pointers itself is null, not a plane in it.
    EXPECT_EQ(kit::ColorTwist3(nullptr, src.p[0].Step(), out, dst.p[0].Step(), size, kMatrix),
              kit::kNullPointer);
    EXPECT_EQ(kit::ColorTwist3(in, src.p[0].Step(), nullptr, dst.p[0].Step(), size, kMatrix),
              kit::kNullPointer);
    EXPECT_EQ(kit::ColorTwist3(in, src.p[0].Step(), out, dst.p[0].Step(), size, nullptr),
              kit::kNullPointer);
    for (int32_t c = 0; c < 3; ++c)
        EXPECT_TRUE(dst.p[c].SameBytes(before.p[c]));
}

}  // namespace
