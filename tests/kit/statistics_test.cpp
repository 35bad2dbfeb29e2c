/*
 * Checks the minimum and maximum searches over float planes against results worked out by other
 * means. The parameterised tests plant known extremes, then special values, then a single zero of
 * the other sign, and compare what comes back through the result pointer. The last test passes
 * faulty arguments and expects an error code with the result left alone. Results start at 7.0f, so
 * that a call which wrote nothing shows up. One test changes the OpenMP thread count, which later
 * tests share, and therefore puts it back.
 */
#include "kit/statistics.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <limits>

#include "kit_test_support.h"

namespace {

using kittest::TestPlane;

class StatisticsTest : public kittest::OnEachPath {};
KIT_ON_EACH_PATH(StatisticsTest);

// Brute force over the non-NaN samples, by sorting them.
std::pair<float, float> SortedExtremes(const TestPlane<float>& plane) {
    // NaN has to stay out because it breaks the strict ordering std::sort requires. The plane must
    // hold at least one other sample, since front() and back() of an empty vector are undefined;
    // the planted extremes see to that.
    std::vector<float> values;
    for (int32_t y = 0; y < plane.height; ++y) {
        for (int32_t x = 0; x < plane.width; ++x) {
            if (!std::isnan(plane.At(x, y))) values.push_back(plane.At(x, y));
        }
    }
    std::sort(values.begin(), values.end());
    return {values.front(), values.back()};
}

TEST_P(StatisticsTest, FindsTheExtremesWhereverTheyLie) {
    for (kit::Size size :
         {kit::Size{17, 5}, kit::Size{1, 1}, kit::Size{100, 3}, kit::Size{301, 260}}) {
        // Widened before the multiplication, so the product is computed in 64 bits.
        const int64_t count = int64_t{size.width} * size.height;
        // The extremes at the first sample, the last sample (a row tail), and inside.
        for (int64_t at : {int64_t{0}, count - 1, count / 2 + 3}) {
            TestPlane<float> plane(size.width, size.height);
            plane.Fill([&](int64_t i) {
                // The minimum sits at the chosen index and the maximum right after it, wrapping
                // round: for 17x5, index 84 puts the maximum at sample 0. In the 1x1 plane the two
                // share one sample, and for index 3 only the maximum is planted, so both searches
                // must return the same value.
                if (i == at) return -1e30f;
                if (i == (at + 1) % count) return 1e30f;
                // An infinity would beat the planted 1e30 values and move the extremes elsewhere,
                // so it is replaced by zero.
                return std::isinf(kittest::MixedSample(i)) ? 0.0f : kittest::MixedSample(i);
            });
            float lo = 0.0f, hi = 0.0f;
            ASSERT_EQ(kit::MinValue(plane.Data(), plane.Step(), size, &lo), kit::kOk);
            ASSERT_EQ(kit::MaxValue(plane.Data(), plane.Step(), size, &hi), kit::kOk);
            const auto expected = SortedExtremes(plane);
            EXPECT_EQ(lo, expected.first) << size.width << "x" << size.height << " at " << at;
            EXPECT_EQ(hi, expected.second) << size.width << "x" << size.height << " at " << at;
        }
    }
}

TEST_P(StatisticsTest, ZerosNaNAndInfinities) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::vector<float> samples;
        float min, max;
    } cases[] = {
        {"signed zeros", {0.0f, -0.0f, 0.0f, -0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, -0.0f, 0.0f},
        {"NaN skipped", {nan, 2.0f, nan, -3.0f, nan, nan, nan, nan, nan, nan, 1.0f}, -3.0f, 2.0f},
        {"infinities", {1.0f, inf, -inf, 2.0f}, -inf, inf},
        {"all NaN", {nan, nan, nan, nan, nan, nan, nan, nan, nan, nan}, nan, nan},
    };
    for (const Case& c : cases) {
        // As wide as the case has samples and two rows high, so that the modulo below repeats the
        // list in each row.
        TestPlane<float> plane(static_cast<int32_t>(c.samples.size()), 2);
        plane.Fill([&](int64_t i) { return c.samples[i % c.samples.size()]; });
        float lo = 7.0f, hi = 7.0f;
        ASSERT_EQ(kit::MinValue(plane.Data(), plane.Step(), plane.Size(), &lo), kit::kOk);
        ASSERT_EQ(kit::MaxValue(plane.Data(), plane.Step(), plane.Size(), &hi), kit::kOk);
        // Plain equality would not do here: NaN differs from itself, and -0.0f equals 0.0f
        // although the signed zeros case must tell them apart.
        EXPECT_TRUE(kittest::SameFloat(lo, c.min)) << c.name << ": " << lo;
        EXPECT_TRUE(kittest::SameFloat(hi, c.max)) << c.name << ": " << hi;
    }
}

// One zero of the other sign in a large plane, found by whichever thread and lane meets it.
TEST_P(StatisticsTest, SignedZeroWinsForAnyThreadCount) {
    // Of the 77100 samples, the odd one lies at row 155, column 165 in the first plane and at row
    // 194, column 143 in the second, well inside the data.
    TestPlane<float> negatives(257, 300), positives(257, 300);
    negatives.Fill([](int64_t i) { return i == 40000 ? -0.0f : 0.0f; });
    positives.Fill([](int64_t i) { return i == 50001 ? 0.0f : -0.0f; });
    // Kept for the restore after the loop, and also tried as the third thread count.
    const int threads = omp_get_max_threads();
    for (int t : {1, 3, threads}) {
        omp_set_num_threads(t);
        float lo = 7.0f, hi = 7.0f;
        kit::MinValue(negatives.Data(), negatives.Step(), negatives.Size(), &lo);
        kit::MaxValue(positives.Data(), positives.Step(), positives.Size(), &hi);
        EXPECT_TRUE(kittest::SameFloat(lo, -0.0f)) << t << " threads";
        EXPECT_TRUE(kittest::SameFloat(hi, 0.0f)) << t << " threads";
    }
    omp_set_num_threads(threads);
}

TEST(StatisticsRefusal, FaultsLeaveTheResult) {
    TestPlane<float> plane(6, 3);
    plane.Fill(kittest::MixedSample);
    using kittest::Fault;
    for (const Fault& x : kittest::StandardFaults()) {
        // These faults concern a destination plane, which the two searches do not have; their only
        // output is one float.
        if (x.nullTarget || x.shortTargetStep) continue;
        float lo = 7.0f, hi = 7.0f;
        EXPECT_EQ(
            kit::MinValue(x.Source(plane.Data()), x.SourceStep(plane), x.Region(plane.Size()), &lo),
            x.expected)
            << x.name;
        EXPECT_EQ(
            kit::MaxValue(x.Source(plane.Data()), x.SourceStep(plane), x.Region(plane.Size()), &hi),
            x.expected)
            << x.name;
        // A refused call must not have touched the result.
        EXPECT_EQ(lo, 7.0f);
        EXPECT_EQ(hi, 7.0f);
    }
    // The null result pointer gets its own check, because the loop passes over the faults with a
    // null target.
    EXPECT_EQ(kit::MinValue(plane.Data(), plane.Step(), plane.Size(), nullptr), kit::kNullPointer);
    EXPECT_EQ(kit::MaxValue(plane.Data(), plane.Step(), plane.Size(), nullptr), kit::kNullPointer);
}

}  // namespace
