// Radii up to the largest whose mask size fits int32 on images far smaller than the window:
// the window covers the whole plane from every pixel, so the extremes are the plane's own, and
// the run must cost no more memory than a radius that just covers the image.
#include <gtest/gtest.h>

#include <cstdint>

#include "image/KeImage.h"
#include "tests/image/image_samples.h"

#if defined(__linux__)
#include <sys/resource.h>
#endif

namespace {

// Peak resident memory of the process in MiB; 0 where the platform does not tell.
int64_t PeakResidentMiB() {
#if defined(__linux__)
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
#else
    return 0;
#endif
}

struct RadiusCase {
    const char* name;
    int32_t radius;
    bool halo;
};

class CoveringRadius : public ::testing::TestWithParam<RadiusCase> {};

// Mid values everywhere but one minimum and one maximum in opposite corners: only a window that
// reaches across the whole plane from every pixel finds both.
constexpr float kLow = 0.1f, kHigh = 0.9f;

float CornerExtremes(KeSize size, int32_t x, int32_t y) {
    if (x == 0 && y == 0) return kLow;
    if (x == size.width - 1 && y == size.height - 1) return kHigh;
    return 0.4f + 0.03f * static_cast<float>((x * 3 + y) % 7);
}

// With constant extremes the blur keeps them and both high passes are 0.5, so with or without
// halo the result is the auto-levels map with the plane's own minimum and maximum. The blur's
// kernel for the largest mask has some 130000 taps, whose float sums keep a constant only to
// about 1e-4; a window short of the far corner misses an extreme by 0.3.
TEST_P(CoveringRadius, GivesTheAutoLevelsOfTheWholePlane) {
    const RadiusCase& c = GetParam();
    for (const KeSize size : {KeSize{7, 5}, KeSize{5, 7}}) {
        KeImage source(size, 1);
        FillImage(source,
                  [=](int32_t, int32_t x, int32_t y) { return CornerExtremes(size, x, y); });

        const int64_t peakBefore = PeakResidentMiB();
        KeImage result;
        result.LocalContrast(source, c.radius, c.halo);
        EXPECT_LT(PeakResidentMiB() - peakBefore, 256) << "the mask grew with the radius";

        ForEachSample(result, [&](int32_t, int32_t x, int32_t y, float v) {
            const float s = source.Pixel(0, x, y);
            EXPECT_NEAR(v, s * (1.0f - (kHigh - kLow)) + (s - kLow), 5e-4f)
                << size.width << "x" << size.height << " at " << x << "," << y;
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Radii, CoveringRadius,
                         ::testing::Values(RadiusCase{"JustCovering", 6, false},
                                           RadiusCase{"JustCoveringHalo", 6, true},
                                           RadiusCase{"LargestMask", 23169, false},
                                           RadiusCase{"LargestMaskHalo", 23169, true}),
                         [](const ::testing::TestParamInfo<RadiusCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
