/*
 * Checks the strip and slice arithmetic by cutting real views. StripsOf gives the strip count and
 * height for a number of rows, then KeImage::Strip cuts the last strip and, from that, its last
 * slice, where any shortfall in rows shows.
 */
#include "engine/strip_geometry.h"

#include <gtest/gtest.h>

#include "image/KeImage.h"

namespace {

struct GeometryCase {
    int32_t rows, strips, stripRows, lastStripRows, lastStripSlices, lastSliceRows;
};

class ExchangeGeometry : public ::testing::TestWithParam<GeometryCase> {};

// The strip and slice views that the exchange cuts with this geometry have the rows expected.
TEST_P(ExchangeGeometry, StripsAndSlices) {
    const GeometryCase& gc = GetParam();
    const StripGeometry geometry = StripsOf(gc.rows);
    EXPECT_EQ(geometry.strips, gc.strips);
    EXPECT_EQ(geometry.stripRows, gc.stripRows);
    KeImage image(3, gc.rows, 1);
    KeImage last;
    last.Strip(image, KeSize{3, geometry.stripRows}, geometry.strips - 1, geometry.strips, 0);
    EXPECT_EQ(last.Height(), gc.lastStripRows);
    const int32_t slices = SliceCount(last.Height());
    EXPECT_EQ(slices, gc.lastStripSlices);
    KeImage slice;
    slice.Strip(last, KeSize{3, kSliceRows}, slices - 1, slices, 0);
    EXPECT_EQ(slice.Height(), gc.lastSliceRows);
}

// 199 rows stay in one strip, while 200 are cut into four. For 201 rows, three strips of 51 leave
// 201 - 153 = 48 for the last, whose four full slices of 10 leave 8.
INSTANTIATE_TEST_SUITE_P(Rows, ExchangeGeometry,
                         ::testing::Values(GeometryCase{199, 1, 199, 199, 20, 9},
                                           GeometryCase{200, 4, 50, 50, 5, 10},
                                           GeometryCase{201, 4, 51, 48, 5, 8},
                                           GeometryCase{1, 1, 1, 1, 1, 1},
                                           GeometryCase{4000, 4, 1000, 1000, 100, 10}));

}  // namespace
