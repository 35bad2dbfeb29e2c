// Tonal percentages that are not finite numbers, sent through the scripting descriptor of a whole
// pass: each weighs as 0 and the picture is the one a 0 gives, in every depth.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tests/shell/module_host.h"
#include "tools/test_image.h"

namespace shelltest {
namespace {

using host::FloatValue;
using host::HostImage;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct NonFiniteCase {
    const char* name;
    uint32_t key;
    double value;
    int32_t depth;
};

void PrintTo(const NonFiniteCase& c, std::ostream* os) {
    *os << c.name;
}

// The document after a pass with SHAD, MIDT and HIGH as given (a 16-bit photo, radius 3).
HostImage Pass(double shadows, double midtones, double highlights, int32_t depth) {
    host::TestHost h{VEXA_MODULE_PATH};
    h.SetImage(host::MakeTestImage(41, 29, 3, depth));
    h.Scripting().Offer({host::IntegerValue(kRadi, 3), FloatValue(kShad, shadows),
                         FloatValue(kMidt, midtones), FloatValue(kHigh, highlights)});
    EXPECT_EQ(h.RunPass(), 0);
    return h.Image();
}

// Samples of a and b further apart than `tolerance`.
int32_t Mismatches(const HostImage& a, const HostImage& b, double tolerance) {
    int32_t count = 0;
    for (int32_t y = 0; y < a.height; ++y)
        for (int32_t x = 0; x < a.width; ++x)
            for (int32_t p = 0; p < a.planes; ++p) {
                const double va = a.Sample(x, y, p), vb = b.Sample(x, y, p);
                count += !(std::fabs(va - vb) <= tolerance);  // NaN counts
            }
    return count;
}

class NonFinitePercentage : public ::testing::TestWithParam<NonFiniteCase> {};

// The other two percentages are set, so the weighting runs either way.
TEST_P(NonFinitePercentage, WeighsAsZero) {
    const NonFiniteCase& c = GetParam();
    auto pass = [&](double v) {
        return Pass(c.key == kShad ? v : 30.0, c.key == kMidt ? v : 60.0, c.key == kHigh ? v : 20.0,
                    c.depth);
    };
    const HostImage expected = pass(0.0);
    const HostImage got = pass(c.value);
    EXPECT_EQ(Mismatches(got, expected, c.depth == 32 ? 1e-6 : 0.0), 0);
    EXPECT_NE(Mismatches(expected, host::MakeTestImage(41, 29, 3, c.depth), 0.0), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, NonFinitePercentage,
    ::testing::Values(NonFiniteCase{"ShadowsNaN16", kShad, kNaN, 16},
                      NonFiniteCase{"ShadowsInfinity8", kShad, kInfinity, 8},
                      NonFiniteCase{"MidtonesMinusInfinity16", kMidt, -kInfinity, 16},
                      NonFiniteCase{"MidtonesBeyondFloat16", kMidt, 1e40, 16},
                      NonFiniteCase{"HighlightsNaN32", kHigh, kNaN, 32},
                      NonFiniteCase{"HighlightsBeyondFloat8", kHigh, -1e40, 8}),
    [](const ::testing::TestParamInfo<NonFiniteCase>& info) { return info.param.name; });

// All three not finite: every weight is 1, which leaves the enhanced picture as no weighting
// would.
TEST(NonFinitePercentages, AllThreeGiveTheUnweightedPicture) {
    const HostImage unweighted = Pass(0.0, 0.0, 0.0, 16);
    EXPECT_EQ(Mismatches(Pass(kNaN, kInfinity, 1e40, 16), unweighted, 0.0), 0);
}

// Finite values beyond 0 to 100 still extrapolate: they are not taken for 0.
TEST(NonFinitePercentages, FiniteValuesOutsideTheRangeStillCount) {
    EXPECT_NE(Mismatches(Pass(-150.0, 60.0, 20.0, 16), Pass(0.0, 60.0, 20.0, 16), 0.0), 0);
}

}  // namespace
}  // namespace shelltest
