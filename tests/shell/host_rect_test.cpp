/*
 * Checks the helpers that set, move, shrink and hit-test a HostRect. Argument orders differ: the
 * structure runs top, left, bottom, right, the setter takes left, top, right, bottom, and the
 * moves take the horizontal distance first. Coordinates are 16 bits wide and wrap, and rectangles
 * turned inside out are kept as they are. Points arrive packed into one 32-bit value.
 */
#include "shell/host_rect.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A host point: vertical in the low 16 bits, horizontal in the high 16 bits.
uint32_t Point(int16_t v, int16_t h) {
    // Going through uint16_t keeps the sign of a negative v out of the upper half. For v = -15 and
    // h = -11 the halves are FFF1 and FFF5, giving FFF5FFF1.
    return static_cast<uint32_t>(static_cast<uint16_t>(h)) << 16 | static_cast<uint16_t>(v);
}

}  // namespace

// Rectangles compare and print whole, so a failure shows all four coordinates.
static bool operator==(const HostRect& a, const HostRect& b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}
// Stands outside the unnamed namespace because GoogleTest finds it by argument-dependent lookup,
// which searches the namespace of HostRect.
static void PrintTo(const HostRect& r, std::ostream* out) {
    *out << "{top " << r.top << ", left " << r.left << ", bottom " << r.bottom << ", right "
         << r.right << "}";
}

namespace {

TEST(HostRect, SetTakesLeftTopRightBottom) {
    HostRect r{};
    EXPECT_TRUE(SetHostRect(&r, 10, 20, 30, 40));
    // Left 10 and top 20 swap places in the structure, as do right 30 and bottom 40.
    EXPECT_EQ(r, (HostRect{20, 10, 40, 30}));
    EXPECT_FALSE(SetHostRect(nullptr, 10, 20, 30, 40));
}

struct MoveCase {
    const char* name;
    HostRect before;
    int16_t dh, dv;
    HostRect offset;  // after OffsetHostRect
    HostRect inset;   // after InsetHostRect
};

class HostRectMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(HostRectMoves, OffsetAndInset) {
    const MoveCase& c = GetParam();
    HostRect r = c.before;
    EXPECT_TRUE(OffsetHostRect(&r, c.dh, c.dv));
    EXPECT_EQ(r, c.offset);
    // Starts again from the original, since the offset has already changed r.
    r = c.before;
    EXPECT_EQ(InsetHostRect(&r, c.dh, c.dv), 1);
    EXPECT_EQ(r, c.inset);
}

// In Plain, dh = 5 and dv = -3. The offset adds them to both edges, so the bottom becomes 7 and
// the right 15. The inset adds them to the top left and subtracts them from the bottom right,
// giving 13 and 5. InsetPastHalfInverts ends with top 6 and bottom 4, not clamped to empty. In
// WrapsIn16Bits, 32767 + 1 becomes -32768.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostRectMoves,
    ::testing::Values(
        MoveCase{"Plain", {0, 0, 10, 10}, 5, -3, {-3, 5, 7, 15}, {-3, 5, 13, 5}},
        MoveCase{"InsetTwoThree", {0, 0, 10, 10}, 2, 3, {3, 2, 13, 12}, {3, 2, 7, 8}},
        MoveCase{"NegativeInsetGrows", {0, 0, 10, 10}, -2, -1, {-1, -2, 9, 8}, {-1, -2, 11, 12}},
        MoveCase{"InsetPastHalfInverts", {0, 0, 10, 10}, 6, 6, {6, 6, 16, 16}, {6, 6, 4, 4}},
        MoveCase{"WrapsIn16Bits",
                 {0, 0, 32767, 32767},
                 1,
                 1,
                 {1, 1, -32768, -32768},
                 {1, 1, 32766, 32766}}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

TEST(HostRect, NullRectangleIsRefused) {
    EXPECT_FALSE(OffsetHostRect(nullptr, 1, 1));
    EXPECT_EQ(InsetHostRect(nullptr, 1, 1), 0);
}

struct PointCase {
    const char* name;
    HostRect rect;
    int16_t v, h;
    int32_t inside;
};

class PointInRect : public ::testing::TestWithParam<PointCase> {};

TEST_P(PointInRect, TopLeftInsideBottomRightOutside) {
    const PointCase& c = GetParam();
    EXPECT_EQ(PointInHostRect(Point(c.v, c.h), c.rect), c.inside);
}

// The top and left edges belong to the rectangle and the bottom and right ones do not, so 9 is
// inside and 10 is outside. Empty and inverted rectangles then contain no point: in the inverted
// one, 5 is not at or beyond the top of 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointInRect,
    ::testing::Values(PointCase{"TopLeftCorner", {0, 0, 10, 10}, 0, 0, 1},
                      PointCase{"LastInside", {0, 0, 10, 10}, 9, 9, 1},
                      PointCase{"OnBottomEdge", {0, 0, 10, 10}, 10, 5, 0},
                      PointCase{"OnRightEdge", {0, 0, 10, 10}, 5, 10, 0},
                      PointCase{"AboveTop", {0, 0, 10, 10}, -1, 5, 0},
                      // The halves are not swapped: v = 2 lies inside, h = 20 does not.
                      PointCase{"VerticalInLowHalf", {0, 0, 10, 30}, 2, 20, 1},
                      PointCase{"HorizontalInHighHalf", {0, 0, 30, 10}, 2, 20, 0},
                      PointCase{"NegativeCoordinates", {-20, -20, -10, -10}, -15, -11, 1},
                      PointCase{"EmptyRectangle", {5, 5, 5, 5}, 5, 5, 0},
                      PointCase{"InvertedRectangle", {10, 10, 0, 0}, 5, 5, 0}),
    [](const ::testing::TestParamInfo<PointCase>& info) { return info.param.name; });

}  // namespace
