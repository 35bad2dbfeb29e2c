#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "image/KeImage.h"
#include "kit/alloc.h"
#include "tests/image/image_samples.h"

namespace {

// Every sample of every row, the padding at the row ends included, set to `value`.
void FillRows(KeImage& image, float value) {
    for (int32_t c = 0; c < image.PlaneCount(); ++c)
        for (int32_t y = 0; y < image.Height(); ++y)
            for (int32_t x = 0; x < image.RowFloats(); ++x)
                image.Pixel(c, x, y) = value;
}

// The pattern as rows of '#' (0.5 in every plane) and '.' (untouched); the padding must stay.
std::vector<std::string> Drawn(const KeImage& image) {
    std::vector<std::string> rows;
    for (int32_t y = 0; y < image.Height(); ++y) {
        std::string row;
        for (int32_t x = 0; x < image.Width(); ++x) {
            const bool set = image.Pixel(0, x, y) == 0.5f;
            for (int32_t c = 1; c < image.PlaneCount(); ++c)
                EXPECT_EQ(image.Pixel(c, x, y) == 0.5f, set) << "plane " << c;
            row += set ? '#' : '.';
        }
        for (int32_t x = image.Width(); x < image.RowFloats(); ++x)
            EXPECT_EQ(image.Pixel(0, x, y), 0.0f) << "padding of row " << y;
        rows.push_back(row);
    }
    return rows;
}

struct PatternCase {
    const char* name;
    int32_t width, height, lineWidth;
    std::vector<std::string> rows;
};

// 8 x 4 advances 2 columns a row: the falling diagonal covers columns 0-2, 2-4, then 4-6 from
// row 2 on (8 > 4 + 3 + 2 fails), the rising one mirrors it, and the bar is columns 5 and 6.
const PatternCase kPatterns[] = {
    {"EightByFour", 8, 4, 3, {"###.###.", "..#####.", "..#####.", "###.###."}},
    {"OnePixelLines", 8, 4, 1, {"#.....#.", "..#.#...", "..#.#...", "#.....#."}},
    // e = 8 / 3 in float, not 2: columns 0, 2 and 5.
    {"NonIntegralAdvance", 8, 3, 1, {"#....#..", "..#.....", "#....#.."}},
    {"NoLine", 8, 4, 0, {"........", "........", "........", "........"}},
    {"WiderThanTheRow", 5, 3, 9, {"#####", "#####", "#####"}},
    // e = 0.5: the falling line stops at column 1 once 3 > 1.5 + 1.5 fails.
    {"Tall", 3, 6, 1, {"##.", "##.", ".#.", ".#.", "##.", "##."}},
};

class TestPattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(TestPattern, DrawsTheXAndTheBarClippedToTheRows) {
    const PatternCase& c = GetParam();
    KeImage image(c.width, c.height, 3);
    FillRows(image, 0.0f);
    image.DrawTestPattern(c.lineWidth);
    EXPECT_EQ(Drawn(image), c.rows);
}

INSTANTIATE_TEST_SUITE_P(Cases, TestPattern, ::testing::ValuesIn(kPatterns),
                         [](const auto& info) { return std::string(info.param.name); });

// A side of 0 (here a rectangle view of no rows or no columns) leaves nothing to draw on.
TEST(TestPatternOn, AnEmptySideDrawsNothing) {
    KeImage image(6, 4, 2);
    FillRows(image, 0.0f);
    image.Roi(0, 0, 6, 0).DrawTestPattern(2);
    image.Roi(0, 0, 0, 4).DrawTestPattern(2);
    EXPECT_EQ(Drawn(image), std::vector<std::string>(4, "......"));
}

TEST(CopyToPacked, PlaneAfterPlaneRowAfterRowWithoutPadding) {
    KeImage image(3, 2, 2);
    FillRows(image, -1.0f);
    FillImage(image, [](int32_t c, int32_t x, int32_t y) {
        return static_cast<float>(100 * c + 10 * y + x);
    });
    std::vector<float> packed(13, -2.0f);
    image.CopyToPacked(packed.data());
    EXPECT_EQ(packed, (std::vector<float>{0, 1, 2, 10, 11, 12, 100, 101, 102, 110, 111, 112, -2}));
}

class DumpText : public ::testing::Test {
  protected:
    void TearDown() override { std::remove(kPath); }

    std::string Contents() const {
        std::string text;
        if (std::FILE* f = std::fopen(kPath, "rb")) {
            char buffer[256];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
                text.append(buffer, n);
            std::fclose(f);
        }
        return text;
    }

    // A file of this test's own: test cases may run at once, in processes of their own.
    const std::string path = ::testing::TempDir() + "vexa_dump_" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                             std::to_string(std::random_device()()) + ".txt";
    const char* const kPath = path.c_str();
};

TEST_F(DumpText, WritesHeightWidthOneAndPlaneZeroToAPath) {
    KeImage image(2, 1, 2);
    image.Pixel(0, 0, 0) = 0.5f;
    image.Pixel(0, 1, 0) = 0.25f;
    image.Pixel(1, 0, 0) = 9.0f;
    ASSERT_TRUE(image.DumpText(kPath));
    EXPECT_EQ(Contents(),
              "1\n2\n1\n0.500000000000000000000000000000\n"
              "0.250000000000000000000000000000\n");
}

// Every digit of the widened float, rows of plane 0 from the top; the caller's stream stays
// open.
TEST_F(DumpText, WritesToTheCallersStreamAndLeavesItOpen) {
    KeImage image(1, 2, 1);
    image.Pixel(0, 0, 0) = 0.1f;
    image.Pixel(0, 0, 1) = -3.0f;
    std::FILE* stream = std::fopen(kPath, "wb");
    ASSERT_NE(stream, nullptr);
    ASSERT_TRUE(image.DumpText(stream));
    EXPECT_GE(std::fputs("end\n", stream), 0);
    std::fclose(stream);
    EXPECT_EQ(Contents(),
              "2\n1\n1\n0.100000001490116119384765625000\n"
              "-3.000000000000000000000000000000\nend\n");
}

TEST_F(DumpText, AnImageWithoutRowsWritesTheHeaderOnly) {
    KeImage image(4, 3, 1);
    ASSERT_TRUE(image.Roi(0, 0, 4, 0).DumpText(kPath));
    EXPECT_EQ(Contents(), "0\n4\n1\n");
}

TEST_F(DumpText, ReportsAFailedWrite) {
    KeImage image(2, 2, 1);
    FillImage(image, [](int32_t, int32_t, int32_t) { return 0.0f; });
    EXPECT_FALSE(image.DumpText("no_such_directory/dump.txt"));
    EXPECT_FALSE(image.DumpText(static_cast<std::FILE*>(nullptr)));
    std::FILE* created = std::fopen(kPath, "wb");
    ASSERT_NE(created, nullptr);
    std::fclose(created);
    std::FILE* readOnly = std::fopen(kPath, "rb");
    ASSERT_NE(readOnly, nullptr);
    EXPECT_FALSE(image.DumpText(readOnly));
    std::fclose(readOnly);
}

TEST(OnePlaneImage, IsAnOwnerOfTheGivenSize) {
    const int64_t live = kit::LiveAllocations();
    {
        KeImage image(KeSize{17, 3});
        EXPECT_EQ(image.PlaneCount(), 1);
        EXPECT_EQ(image.Width(), 17);
        EXPECT_EQ(image.Height(), 3);
        EXPECT_EQ(image.Step(0), 128);
        EXPECT_EQ(image.OwnershipKind(), KeImage::kOwner);
        EXPECT_EQ(kit::LiveAllocations(), live + 1);
    }
    EXPECT_EQ(kit::LiveAllocations(), live);
    EXPECT_THROW(KeImage(KeSize{0, 3}), NO_MEMORY_ERROR);
}

}  // namespace
