#include <gtest/gtest.h>

#include <cmath>

#include "image/KeImage.h"
#include "tests/image/image_samples.h"

namespace {

constexpr Cie94Weights kUnweighted{1.0f, 1.0f, 1.0f};

struct DifferenceCase {
    const char* name;
    LabColour pixel;
    LabColour reference;
    Cie94Weights weights;
    float expected;
};

// With a pixel chroma of 5 the divisors are 1 + 0.045 * 5 = 1.225 for chroma and 1 + 0.015 * 5 =
// 1.075 for hue. The weights multiply their terms: a third weight of 0.5 halves the lightness
// difference from 10 to 5, and a first weight of 0.5 halves the hue term, hence 2.15.
const DifferenceCase kCases[] = {
    {"EqualColour", {40, 12, -30}, {40, 12, -30}, kUnweighted, 0.0f},
    {"Lightness", {60, 0, 0}, {50, 0, 0}, kUnweighted, 10.0f},
    {"LightnessWeighted", {60, 0, 0}, {50, 0, 0}, {1.0f, 1.0f, 0.5f}, 5.0f},
    // S_C comes from the pixel's chroma, not the reference's.
    {"ChromaOfThePixel", {50, 3, 4}, {50, 0, 0}, kUnweighted, 5.0f / 1.225f},
    {"ChromaOfTheReference", {50, 0, 0}, {50, 3, 4}, kUnweighted, 5.0f},
    {"Hue", {50, 0, 5}, {50, 5, 0}, kUnweighted, std::sqrt(50.0f) / 1.075f},
    {"HueWeighted", {50, 0, 5}, {50, 5, 0}, {0.5f, 1.0f, 1.0f}, std::sqrt(50.0f) / 2.15f},
};

class ColourDifference : public ::testing::TestWithParam<DifferenceCase> {};

TEST_P(ColourDifference, OfOnePixel) {
    const DifferenceCase& c = GetParam();
    KeImage lab(1, 1, 3);
    lab.Pixel(0, 0, 0) = c.pixel.L;
    lab.Pixel(1, 0, 0) = c.pixel.a;
    lab.Pixel(2, 0, 0) = c.pixel.b;
    KeImage difference;
    difference.ColourDifference94(&lab, &c.reference, &c.weights);
    ASSERT_EQ(difference.PlaneCount(), 1);
    EXPECT_NEAR(difference.Pixel(0, 0, 0), c.expected, 2e-6f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColourDifference, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The formula in double, for a second opinion: each weight multiplies its term before squaring.
double ReferenceDifference(double L, double a, double b, const LabColour& r,
                           const Cie94Weights& w) {
    const double c = std::hypot(a, b);
    const double dC = c - std::hypot(r.a, r.b);
    const double dH =
        std::sqrt(std::max(0.0, (a - r.a) * (a - r.a) + (b - r.b) * (b - r.b) - dC * dC));
    const double sC = 1.0 + 0.045 * c, sH = 1.0 + 0.015 * c;
    const double lightness = w.lightness * (L - r.L);
    const double chroma = w.chroma * dC / sC;
    const double hue = w.hue * dH / sH;
    return std::sqrt(lightness * lightness + chroma * chroma + hue * hue);
}

// Over the 64 x 48 image this runs from 20 to 20 + 0.7 * 110 = 97, within the 0..100 range of L.
float Lightness(int32_t, int32_t x, int32_t y) {
    return 20.0f + 0.7f * static_cast<float>(x + y);
}
float ChannelA(int32_t x, int32_t y) {
    return static_cast<float>((x * 7 + y * 3) % 61) - 30.0f;
}
float ChannelB(int32_t x, int32_t y) {
    return static_cast<float>((x * 5 + y * 11) % 53) - 26.0f;
}

// Against a grey reference every pixel has the reference's hue, so dH^2 is a rounding residue
// around 0 (for (50, 1, 6) it falls below 0); no pixel may become NaN for it. Against a
// coloured reference the hue term is real. Unequal weights tell each term apart.
TEST(ColourDifferenceImage, EveryPixelMatchesTheFormulaAndNoneIsNaN) {
    KeImage lab(64, 48, 4);
    FillImage(lab, [](int32_t c, int32_t x, int32_t y) {
        return c == 0 ? Lightness(c, x, y) : c == 1 ? ChannelA(x, y) : ChannelB(x, y);
    });
    lab.Pixel(1, 0, 0) = 1.0f;
    lab.Pixel(2, 0, 0) = 6.0f;
    for (const Cie94Weights& weights : {kUnweighted, Cie94Weights{0.6f, 1.7f, 0.8f}}) {
        for (const LabColour& reference : {LabColour{50, 0, 0}, LabColour{60, -12, 25}}) {
            KeImage difference;
            difference.ColourDifference94(&lab, &reference, &weights);
            ASSERT_EQ(difference.PlaneCount(), 1);
            ForEachSample(difference, [&](int32_t, int32_t x, int32_t y, float v) {
                ASSERT_FALSE(std::isnan(v)) << x << "," << y;
                const double expected = ReferenceDifference(lab.Pixel(0, x, y), lab.Pixel(1, x, y),
                                                            lab.Pixel(2, x, y), reference, weights);
                ASSERT_NEAR(v, expected, 1e-4 * (1.0 + expected))
                    << weights.chroma << " " << x << "," << y;
            });
        }
    }
}

// Without a source the image itself is the source, and afterwards holds the one plane of
// differences; a source equal to the target is the same.
TEST(ColourDifferenceImage, OfTheImageItselfLeavesOnePlaneOfDifferences) {
    const LabColour reference{45, 10, -5};
    KeImage lab(19, 6, 3);
    FillImage(lab, [](int32_t c, int32_t x, int32_t y) {
        return c == 0 ? Lightness(c, x, y) : c == 1 ? ChannelA(x, y) : ChannelB(x, y);
    });
    KeImage expected;
    // Computed into a separate image first, as the in-place calls below destroy their Lab input.
    expected.ColourDifference94(&lab, &reference, &kUnweighted);
    KeImage itself(lab.Size(), 3), alias(lab.Size(), 3);
    itself.CopyFrom(lab);
    alias.CopyFrom(lab);
    itself.ColourDifference94(&reference, &kUnweighted);
    alias.ColourDifference94(&alias, &reference, &kUnweighted);
    for (const KeImage* image : {&itself, &alias}) {
        // The two surplus planes must be gone, not merely left with old a and b values.
        ASSERT_EQ(image->PlaneCount(), 1);
        ASSERT_EQ(image->Width(), 19);
        ForEachSample(*image, [&](int32_t, int32_t x, int32_t y, float v) {
            EXPECT_EQ(v, expected.Pixel(0, x, y));
        });
    }
}

// Written into a channel of its own source, the difference still reads the Lab planes as they
// were: the channels that the steps read after writing their target included.
TEST(ColourDifferenceImage, IntoAChannelOfItsSourceReadsTheSourceAsItWas) {
    const LabColour reference{45, 10, -5};
    const Cie94Weights weights{1.3f, 0.7f, 0.9f};
    for (int32_t channel : {0, 1, 2}) {
        KeImage lab(23, 9, 3);
        FillImage(lab, [](int32_t c, int32_t x, int32_t y) {
            return c == 0 ? Lightness(c, x, y) : c == 1 ? ChannelA(x, y) : ChannelB(x, y);
        });
        KeImage expected;
        expected.ColourDifference94(&lab, &reference, &weights);
        KeImage target = lab.Channel(channel);
        target.ColourDifference94(&lab, &reference, &weights);
        ForEachSample(target, [&](int32_t, int32_t x, int32_t y, float v) {
            ASSERT_EQ(v, expected.Pixel(0, x, y)) << channel << " at " << x << "," << y;
        });
    }
}

}  // namespace
