#include <gtest/gtest.h>

#include <array>

#include "image/KeImage.h"
#include "kit/alloc.h"
#include "tests/image/colour_operands.h"
#include "tests/image/image_samples.h"

namespace {

using Colour = std::array<float, 3>;

struct KnownColour {
    Colour rgb;
    Colour lab;
};

// One pixel per colour, in a row.
const KnownColour kKnown[] = {
    {{1, 1, 1}, {100, 0, 0}},
    {{0, 0, 0}, {0, 0, 0}},
    {{0.5f, 0.5f, 0.5f}, {76.07f, 0, 0}},
    {{0, 1, 0}, {87.74f, -86.18f, 83.18f}},
    {{0, 0, 1}, {32.30f, 79.19f, -107.86f}},
};
constexpr int32_t kColours = 5;

// Planes beyond the colour hold 0.5 + x.
void FillKnown(KeImage& image) {
    FillImage(image, [](int32_t c, int32_t x, int32_t) {
        return c < 3 ? kKnown[x].rgb[c] : 0.5f + static_cast<float>(x);
    });
}

TEST(RgbToLab, GivesTheKnownColoursInANewThreePlaneTarget) {
    KeImage source(kColours, 1, 4);  // a fourth plane is not converted
    FillKnown(source);
    KeImage lab;
    lab.RgbToLab(&source);
    ASSERT_EQ(lab.PlaneCount(), 3);
    ASSERT_EQ(lab.Width(), kColours);
    ForEachSample(lab, [](int32_t c, int32_t x, int32_t, float v) {
        EXPECT_NEAR(v, kKnown[x].lab[c], 0.006) << "colour " << x << " channel " << c;
    });
}

TEST(LabConversions, InPlaceEqualsIntoATargetAndComesBack) {
    KeImage source(37, 3, 3);
    FillImage(source, [](int32_t c, int32_t x, int32_t y) {
        return 0.05f + 0.02f * static_cast<float>(x) + 0.1f * static_cast<float>(y + c);
    });
    KeImage lab;
    lab.RgbToLab(&source);
    KeImage inPlace(source.Size(), 3);
    inPlace.CopyFrom(source);
    inPlace.RgbToLab();
    ForEachSample(lab, [&](int32_t c, int32_t x, int32_t y, float v) {
        EXPECT_EQ(inPlace.Pixel(c, x, y), v);
    });
    KeImage rgb(source.Size(), 3);
    rgb.LabToRgb(&lab);
    inPlace.LabToRgb();
    ForEachSample(rgb, [&](int32_t c, int32_t x, int32_t y, float v) {
        EXPECT_EQ(inPlace.Pixel(c, x, y), v);
        EXPECT_NEAR(v, source.Pixel(c, x, y), 1e-5f);
    });
}

// The interleaved temporary holds three times a plane: a region whose planes fit the kit's
// 2^31-byte limit while the temporary does not is refused before any sample is read or
// written. The region is a rectangle view far larger than its small parent, which no read
// may therefore reach.
TEST(LabConversions, TemporaryBeyondTheAllocatorsLimitIsNoMemory) {
    KeImage parent(4, 4, 3);
    FillImage(parent, [](int32_t c, int32_t x, int32_t y) { return 0.1f * (c + x + y); });
    // Rows of 16384 pixels: 65536 bytes a plane row, 196608 interleaved; 10923 rows make
    // 715849728 bytes a plane and 2147549184 (just past 2^31) interleaved.
    KeImage region = parent.Roi(0, 0, 16384, 10923);
    const int64_t live = kit::LiveAllocations();
    EXPECT_THROW(region.RgbToLab(), NO_MEMORY_ERROR);
    EXPECT_THROW(region.LabToRgb(&region), NO_MEMORY_ERROR);
    EXPECT_EQ(kit::LiveAllocations(), live);
    ForEachSample(
        parent, [](int32_t c, int32_t x, int32_t y, float v) { EXPECT_EQ(v, 0.1f * (c + x + y)); });
}

TEST(LabConversions, TemporaryThatCannotBeHadIsNoMemoryAndTheTargetKeepsItsValues) {
    KeImage source(kColours, 1, 3);
    FillKnown(source);
    KeImage target(source.Size(), 3);
    FillImage(target, [](int32_t, int32_t, int32_t) { return -7.0f; });
    const int64_t live = kit::LiveAllocations();
    kit::FailAllocation(1);
    EXPECT_THROW(target.RgbToLab(&source), NO_MEMORY_ERROR);
    kit::FailAllocation(0);
    EXPECT_EQ(kit::LiveAllocations(), live);
    ForEachSample(target, [](int32_t, int32_t, int32_t, float v) { EXPECT_EQ(v, -7.0f); });
}

class ConversionOperands : public ::testing::TestWithParam<ColourOperandCase> {};

// The conversions read planes 0 to 2 of the source and write planes 0 to 2 of the target, at
// the target's size: a source without three planes, or a target that has fewer planes or is
// not of the source's size, would be read or written beyond its planes. Each is refused before
// anything is allocated or written.
TEST_P(ConversionOperands, ThatDoNotFitAreRefusedBeforeAnythingIsTouched) {
    ExpectRefusedUntouched(
        GetParam(), [](KeImage& target, const KeImage& source) { target.RgbToLab(&source); });
    ExpectRefusedUntouched(
        GetParam(), [](KeImage& target, const KeImage& source) { target.LabToRgb(&source); });
}

INSTANTIATE_TEST_SUITE_P(Cases, ConversionOperands,
                         ::testing::Values(ColourOperandCase{"SourceOfTwoPlanes", 2, 0, {}},
                                           ColourOperandCase{"OnePlaneInPlace", 1, -1, {}},
                                           ColourOperandCase{"TargetOfOnePlane", 3, 1, {9, 5}},
                                           ColourOperandCase{"TargetOfTwoPlanes", 4, 2, {9, 5}},
                                           ColourOperandCase{"TargetTaller", 3, 3, {9, 6}},
                                           ColourOperandCase{"TargetWider", 3, 3, {10, 5}},
                                           ColourOperandCase{"TargetSmaller", 3, 3, {8, 4}}),
                         [](const auto& info) { return info.param.name; });

// Planes beyond the colour are left alone, also in place: an image with a fourth plane
// (alpha, say) keeps it.
TEST(LabConversions, LeaveAFourthPlaneAlone) {
    KeImage image(kColours, 1, 4);
    FillKnown(image);
    image.RgbToLab();
    ForEachSample(image, [](int32_t c, int32_t x, int32_t, float v) {
        const float expected = c < 3 ? kKnown[x].lab[c] : 0.5f + static_cast<float>(x);
        EXPECT_NEAR(v, expected, 0.006) << "colour " << x << " channel " << c;
    });
}

}  // namespace
