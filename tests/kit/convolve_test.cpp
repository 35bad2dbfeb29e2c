/*
 * Checks the row and column convolutions bit for bit against a plain scalar sum, on each code path
 * and with 1 and 4 threads. A framed random source supplies the samples beyond the region, and the
 * destination's padding reveals stray writes. The fixture selects the code path before the test
 * body runs, so the body only switches direction and thread count. A separate test passes bad
 * arguments and compares the whole destination with an earlier copy.
 */
#include "kit/convolve.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <vector>

#include "tests/kit/framed_plane.h"

namespace {

struct ConvolveCase {
    const char* name;
    kit::Size roi;
    std::vector<float> taps;
    int32_t anchor;
};

const ConvolveCase kConvolveCases[] = {
    {"Asymmetric", {19, 7}, {0.5f, -0.25f, 0.125f, 2.0f}, 1},
    {"OneTap", {9, 4}, {3.0f}, 0},
    {"AnchorAtTheEnd", {33, 5}, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, 4},
    {"Wide", {300, 230}, {0.25f, 0.5f, 0.25f}, 1},
};

// The sums in the kit's order, one sample at a time.
float RowReference(FramedPlane& p, const ConvolveCase& c, int32_t x, int32_t y, bool rows) {
    float acc = 0.0f;
    for (size_t i = 0; i < c.taps.size(); ++i) {
        // Tap i reads the sample i - anchor away: 4 taps with anchor 1 cover the offsets -1 to 2.
        const int32_t o = static_cast<int32_t>(i) - c.anchor;
        const float s = rows ? p.At(x + o, y) : p.At(x, y + o);
        // The first product is assigned, not added to 0, because 0.0f + -0.0f gives +0.0f and the
        // bitwise comparison would notice the lost sign.
        acc = i == 0 ? c.taps[0] * s : acc + c.taps[i] * s;
    }
    return acc;
}

class ConvolveCases : public kittest::CaseOnEachPath<ConvolveCase> {};

// Both directions read the margins around the region from memory, on 1 and several threads.
TEST_P(ConvolveCases, MatchTheSumsInTheirOrder) {
    const ConvolveCase& c = std::get<0>(GetParam());
    const int32_t size = static_cast<int32_t>(c.taps.size());
    // Offsets run from -anchor to size - 1 - anchor, so a margin of size samples covers the reach
    // on both sides.
    FramedPlane src(c.roi.width, c.roi.height, size);
    src.FillRandom(3);
    for (bool rows : {true, false}) {
        for (int32_t threads : {1, 4}) {
            omp_set_num_threads(threads);
            kittest::TestPlane<float> dst(c.roi.width, c.roi.height);
            const auto filter = rows ? kit::FilterRow : kit::FilterColumn;
            ASSERT_EQ(filter(src.Origin(), src.Step(), dst.Data(), dst.Step(), c.roi, c.taps.data(),
                             size, c.anchor),
                      kit::kOk);
            for (int32_t y = 0; y < c.roi.height; ++y)
                for (int32_t x = 0; x < c.roi.width; ++x)
                    ASSERT_TRUE(kittest::SameFloat(dst.At(x, y), RowReference(src, c, x, y, rows)))
                        << (rows ? "row " : "column ") << x << "," << y;
            EXPECT_TRUE(dst.PaddingIntact());
        }
    }
    // The thread setting outlives the test, so later tests would otherwise start with 4 threads.
    omp_set_num_threads(omp_get_num_procs());
}

KIT_CASES_ON_EACH_PATH(ConvolveCases, kConvolveCases);

TEST(Convolve, RefusalsWriteNothing) {
    FramedPlane src(6, 5, 2);
    kittest::TestPlane<float> dst(6, 5);
    const kittest::TestPlane<float> before = dst;
    const float taps[] = {1.0f, 2.0f, 1.0f};
    for (const auto filter : {kit::FilterRow, kit::FilterColumn}) {
        EXPECT_EQ(filter(src.Origin(), src.Step(), dst.Data(), dst.Step(), {6, 5}, taps, 0, 0),
                  kit::kMaskSizeError);
        // Three taps allow the anchors 0 to 2; 3 and -1 lie just outside.
        EXPECT_EQ(filter(src.Origin(), src.Step(), dst.Data(), dst.Step(), {6, 5}, taps, 3, 3),
                  kit::kAnchorError);
        EXPECT_EQ(filter(src.Origin(), src.Step(), dst.Data(), dst.Step(), {6, 5}, taps, 3, -1),
                  kit::kAnchorError);
        EXPECT_EQ(filter(src.Origin(), src.Step(), dst.Data(), dst.Step(), {6, 5}, nullptr, 3, 1),
                  kit::kNullPointer);
        // A row of 6 floats takes 24 bytes and ShortStep gives 23.
        EXPECT_EQ(filter(src.Origin(), src.Step(), dst.Data(), dst.ShortStep(), {6, 5}, taps, 3, 1),
                  kit::kStepError);
        EXPECT_EQ(filter(src.Origin(), src.Step(), dst.Data(), dst.Step(), {6, 0}, taps, 3, 1),
                  kit::kSizeError);
    }
    EXPECT_TRUE(dst.SameBytes(before));
}

}  // namespace
