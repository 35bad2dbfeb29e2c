/*
 * Checks conversions between floats and 8- or 16-bit integers, plain copies, and the splitting and
 * merging of three-channel pixels. A table of edge values fixes saturation and rounding for both
 * integer types, and a wide spread of floats is converted on each code path to compare the paths
 * with one another. The typed tests split packed pixels into planes, merge them again and expect
 * the start back. Refusal tests pass faulty arguments to the same calls.
 */
#include "kit/convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "kit/arith.h"
#include "kit_test_support.h"

namespace {

using kit::RoundMode;
using kittest::TestPlane;

// Widths 64 and 33 are a multiple of 32 and one sample more, so rows with and without a remainder
// occur.
const kit::Size kSizes[] = {{17, 5}, {1, 1}, {100, 3}, {64, 2}, {33, 4}};

class ConvertTest : public kittest::OnEachPath {};
KIT_ON_EACH_PATH(ConvertTest);

TEST_P(ConvertTest, IntegersBecomeExactFloats) {
    for (kit::Size size : kSizes) {
        TestPlane<uint8_t> u8(size.width, size.height);
        TestPlane<uint16_t> u16(size.width, size.height);
        // The cast wraps modulo 256, so i = 7 gives 259 - 256 = 3. As 37 is odd, 256 samples in a
        // row take all the byte values.
        u8.Fill([](int64_t i) { return static_cast<uint8_t>(i * 37); });
        // Starts at the largest value and steps down, wrapping below zero: i = 16 gives -49,
        // stored as 65487.
        u16.Fill([](int64_t i) { return static_cast<uint16_t>(65535 - i * 4099); });
        TestPlane<float> from8(size.width, size.height), from16(size.width, size.height);
        ASSERT_EQ(kit::Convert(u8.Data(), u8.Step(), from8.Data(), from8.Step(), size), kit::kOk);
        ASSERT_EQ(kit::Convert(u16.Data(), u16.Step(), from16.Data(), from16.Step(), size),
                  kit::kOk);
        for (int32_t y = 0; y < size.height; ++y) {
            for (int32_t x = 0; x < size.width; ++x) {
                // Exact equality is right here, since a float holds every integer up to 2^24.
                ASSERT_EQ(from8.At(x, y), static_cast<float>(u8.At(x, y)));
                ASSERT_EQ(from16.At(x, y), static_cast<float>(u16.At(x, y)));
            }
        }
        EXPECT_TRUE(from8.PaddingIntact());
        EXPECT_TRUE(from16.PaddingIntact());
    }
}

// The expected results for one float, by target type and rounding mode. The types need columns of
// their own: 255.5 is cut to 255 for 8 bits before it is rounded, but in 16 bits it rounds to the
// even neighbour 256.
struct Saturation {
    float value;
    uint8_t u8TowardZero, u8Nearest;
    uint16_t u16TowardZero, u16Nearest;
};

const float kInf = std::numeric_limits<float>::infinity();

// Saturation first, then rounding; Nearest takes halves to the even neighbour.
const Saturation kSaturation[] = {
    {127.5f, 127, 128, 127, 128},
    {127.9f, 127, 128, 127, 128},
    {306.0f, 255, 255, 306, 306},
    {-25.5f, 0, 0, 0, 0},
    {-0.4f, 0, 0, 0, 0},
    {0.5f, 0, 0, 0, 0},
    {1.5f, 1, 2, 1, 2},
    {2.5f, 2, 2, 2, 2},
    {254.5f, 254, 254, 254, 254},
    {255.0f, 255, 255, 255, 255},
    {255.5f, 255, 255, 255, 256},
    {49152.0f, 255, 255, 49152, 49152},
    {65534.5f, 255, 255, 65534, 65534},
    {65535.0f, 255, 255, 65535, 65535},
    {81920.0f, 255, 255, 65535, 65535},
    {kInf, 255, 255, 65535, 65535},
    {-kInf, 0, 0, 0, 0},
    {std::nanf(""), 0, 0, 0, 0},
    {-0.0f, 0, 0, 0, 0},
};

TEST_P(ConvertTest, FloatsSaturateThenRound) {
    // The values are repeated along a row that is longer than one vector, so the vector body and
    // the row tail both meet each of them.
    const int32_t count = static_cast<int32_t>(std::size(kSaturation));
    // The 19 values make a row of 58, one more than three rounds. The second row therefore starts
    // with the second value, and values change columns between the rows.
    TestPlane<float> src(count * 3 + 1, 2);
    src.Fill([&](int64_t i) { return kSaturation[i % count].value; });
    for (RoundMode round : {RoundMode::TowardZero, RoundMode::Nearest}) {
        TestPlane<uint8_t> u8(src.width, src.height);
        TestPlane<uint16_t> u16(src.width, src.height);
        ASSERT_EQ(kit::Convert(src.Data(), src.Step(), u8.Data(), u8.Step(), src.Size(), round),
                  kit::kOk);
        ASSERT_EQ(kit::Convert(src.Data(), src.Step(), u16.Data(), u16.Step(), src.Size(), round),
                  kit::kOk);
        const bool nearest = round == RoundMode::Nearest;
        // Runs on across the rows, as the index passed to Fill does, so both pick the same table
        // entry.
        int64_t i = 0;
        for (int32_t y = 0; y < src.height; ++y) {
            for (int32_t x = 0; x < src.width; ++x, ++i) {
                const Saturation& s = kSaturation[i % count];
                // EXPECT and not ASSERT, so that one run lists all the values that come out wrong.
                EXPECT_EQ(u8.At(x, y), nearest ? s.u8Nearest : s.u8TowardZero) << s.value;
                EXPECT_EQ(u16.At(x, y), nearest ? s.u16Nearest : s.u16TowardZero) << s.value;
            }
        }
        EXPECT_TRUE(u8.PaddingIntact());
        EXPECT_TRUE(u16.PaddingIntact());
    }
}

// Halves, near-halves and out-of-range values in a spread wide enough for the vector blocks.
float ExportSample(int64_t i) {
    if (i % 11 == 3) return kittest::MixedSample(i);
    // The first term runs from -500 to 69499.5 in steps of 0.5, past both ends of the 16-bit
    // range. For i = 1 it is (7919 - 1000) * 0.5 = 3459.5, a half; every third sample gets a small
    // addition that moves smaller values off the half.
    return static_cast<float>((i * 7919) % 140000 - 1000) * 0.5f + (i % 3 == 0 ? 1e-3f : 0.0f);
}

TEST(ConvertPaths, FloatToIntegerPathsAgree) {
    TestPlane<float> src(173, 11);
    src.Fill(ExportSample);
    for (RoundMode round : {RoundMode::TowardZero, RoundMode::Nearest}) {
        std::vector<TestPlane<uint8_t>> u8;
        std::vector<TestPlane<uint16_t>> u16;
        // Appends one target of each type per path, so index k in both vectors belongs to the same
        // path.
        kittest::ForEachPath([&](kit::CodePath) {
            u8.emplace_back(src.width, src.height);
            u16.emplace_back(src.width, src.height);
            kit::Convert(src.Data(), src.Step(), u8.back().Data(), u8.back().Step(), src.Size(),
                         round);
            kit::Convert(src.Data(), src.Step(), u16.back().Data(), u16.back().Step(), src.Size(),
                         round);
        });
        // The first path is the reference for the others; equality with it makes them all equal.
        for (size_t k = 1; k < u8.size(); ++k) {
            EXPECT_EQ(kittest::FirstDifference(u8[0], u8[k]), -1);
            EXPECT_EQ(kittest::FirstDifference(u16[0], u16[k]), -1);
        }
    }
}

// The export of unit-range floats: scale, then convert toward zero.
TEST_P(ConvertTest, ScaledExportValues) {
    TestPlane<float> src(3, 1);
    TestPlane<uint8_t> u8(3, 1);
    TestPlane<uint16_t> u16(3, 1);
    // Times 255 these become 127.5, 306 and -25.5. Conversion toward zero gives 127, and the other
    // two saturate to 255 and 0.
    const float in8[] = {0.5f, 1.2f, -0.1f};
    src.Fill([&](int64_t i) { return in8[i]; });
    kit::MultiplyConstant(src.Data(), src.Step(), 255.0f, src.Data(), src.Step(), src.Size());
    kit::Convert(src.Data(), src.Step(), u8.Data(), u8.Step(), src.Size(), RoundMode::TowardZero);
    EXPECT_EQ(u8.At(0, 0), 127);
    EXPECT_EQ(u8.At(1, 0), 255);
    EXPECT_EQ(u8.At(2, 0), 0);

    const float in16[] = {1.0f, 1.5f, 2.5f};
    // The scaling ran in place, so the plane has to be filled again before the 16-bit part.
    src.Fill([&](int64_t i) { return in16[i]; });
    // With a factor of 32768, 1.0 lands in the middle of the 16-bit range and values just below 2
    // still fit: 1.5 gives 49152, while 2.5 gives 81920 and saturates to 65535.
    kit::MultiplyConstant(src.Data(), src.Step(), 32768.0f, src.Data(), src.Step(), src.Size());
    kit::Convert(src.Data(), src.Step(), u16.Data(), u16.Step(), src.Size(), RoundMode::TowardZero);
    EXPECT_EQ(u16.At(0, 0), 32768);
    EXPECT_EQ(u16.At(1, 0), 49152);
    EXPECT_EQ(u16.At(2, 0), 65535);
}

TEST_P(ConvertTest, CopyKeepsEveryBitAndRunsInPlace) {
    for (kit::Size size : kSizes) {
        TestPlane<float> src(size.width, size.height), dst(size.width, size.height, 1, 7);
        src.Fill(kittest::MixedSample);
        ASSERT_EQ(kit::Copy(src.Data(), src.Step(), dst.Data(), dst.Step(), size), kit::kOk);
        EXPECT_EQ(kittest::FirstDifference(src, dst), -1);
        EXPECT_TRUE(dst.PaddingIntact());
        TestPlane<float> before = src;
        // Source and target are the same plane with the same step; the call must succeed and leave
        // the samples as they were.
        ASSERT_EQ(kit::Copy(src.Data(), src.Step(), src.Data(), src.Step(), size), kit::kOk);
        EXPECT_TRUE(src.SameBytes(before));
    }
}

TEST(ConvertRefusal, StandardFaultsWriteNothing) {
    TestPlane<float> f(9, 4);
    TestPlane<uint8_t> u8(9, 4);
    TestPlane<uint16_t> u16(9, 4);
    f.Fill(kittest::MixedSample);
    u8.Fill([](int64_t i) { return static_cast<uint8_t>(i); });
    u16.Fill([](int64_t i) { return static_cast<uint16_t>(i); });
    // A separate target, because f is still needed as the source of the copy and of the float
    // conversions below.
    TestPlane<float> target(9, 4);
    using kittest::Fault;
    kittest::ExpectStandardRefusals(target, [&](const Fault& x) {
        return kit::Convert(x.Source(u8.Data()), x.SourceStep(u8), x.Target(target.Data()),
                            x.TargetStep(target), x.Region(target.Size()));
    });
    kittest::ExpectStandardRefusals(target, [&](const Fault& x) {
        return kit::Convert(x.Source(u16.Data()), x.SourceStep(u16), x.Target(target.Data()),
                            x.TargetStep(target), x.Region(target.Size()));
    });
    kittest::ExpectStandardRefusals(target, [&](const Fault& x) {
        return kit::Copy(x.Source(f.Data()), x.SourceStep(f), x.Target(target.Data()),
                         x.TargetStep(target), x.Region(target.Size()));
    });
    // u8 and u16 change roles: they were sources above and are now the targets, with their filled
    // contents as the state to keep.
    kittest::ExpectStandardRefusals(u8, [&](const Fault& x) {
        return kit::Convert(x.Source(f.Data()), x.SourceStep(f), x.Target(u8.Data()),
                            x.TargetStep(u8), x.Region(u8.Size()), RoundMode::Nearest);
    });
    kittest::ExpectStandardRefusals(u16, [&](const Fault& x) {
        return kit::Convert(x.Source(f.Data()), x.SourceStep(f), x.Target(u16.Data()),
                            x.TargetStep(u16), x.Region(u16.Size()), RoundMode::TowardZero);
    });
}

TEST(ConvertRefusal, UnknownRoundModeWritesNothing) {
    TestPlane<float> f(4, 2);
    f.Fill(kittest::PositiveSample);
    TestPlane<uint8_t> u8(4, 2), before = u8;
    // The mode, cast from 7, is the one bad argument; the planes, steps and size are valid.
    EXPECT_EQ(kit::Convert(f.Data(), f.Step(), u8.Data(), u8.Step(), f.Size(), RoundMode(7)),
              kit::kBadArgument);
    EXPECT_TRUE(u8.SameBytes(before));
}

// Split and merge, for each sample type.
template <class T>
class ChannelsTest : public ::testing::Test {};
using SampleTypes = ::testing::Types<uint8_t, uint16_t, float>;
// Builds each TYPED_TEST of this suite once per sample type, which the test body sees as
// TypeParam.
TYPED_TEST_SUITE(ChannelsTest, SampleTypes);

template <class T>
T Sample(int64_t i) {
    // The values lie in 0..250, so they fit all three sample types unchanged. Neighbouring indices
    // differ by 138 or by -113, so swapped channels or a shift by one sample would show.
    return static_cast<T>((i * 7919) % 251);
}

TYPED_TEST(ChannelsTest, SplitThenMergeRoundTrips) {
    using T = TypeParam;
    // Widths around the vector block sizes (8, 16 and 32 pixels) and their tails.
    const kit::Size sizes[] = {{17, 5}, {1, 1}, {100, 3}, {32, 2}, {31, 2}, {65, 3}};
    // This suite is parameterized by type and not by path, so the body goes through the paths
    // itself. A failed ASSERT leaves just the lambda, and the helper may go on to the next path.
    kittest::ForEachPath([&](kit::CodePath path) {
        for (kit::Size size : sizes) {
            // The third argument is the number of interleaved channels, which At() takes as its
            // third index.
            TestPlane<T> packed(size.width, size.height, 3, 5);
            packed.Fill(Sample<T>);
            TestPlane<T> p0(size.width, size.height), p1(size.width, size.height),
                p2(size.width, size.height);
            T* const planes[3] = {p0.Data(), p1.Data(), p2.Data()};
            // One step is passed for all three planes, which works because they are built with the
            // same width and defaults.
            ASSERT_EQ(kit::SplitChannels3(packed.Data(), packed.Step(), planes, p0.Step(), size),
                      kit::kOk);
            TestPlane<T>* split[3] = {&p0, &p1, &p2};
            for (int32_t c = 0; c < 3; ++c) {
                for (int32_t y = 0; y < size.height; ++y) {
                    for (int32_t x = 0; x < size.width; ++x) {
                        ASSERT_EQ(split[c]->At(x, y), packed.At(x, y, c))
                            << "path " << int(path) << " channel " << c << " at " << x << "," << y
                            << " of " << size.width << "x" << size.height;
                    }
                }
                EXPECT_TRUE(split[c]->PaddingIntact());
            }
            TestPlane<T> merged(size.width, size.height, 3, 5);
            // Merging reads the planes the split has just filled. They were compared above, so a
            // difference in the merged pixels points to the merge.
            const T* const sources[3] = {p0.Data(), p1.Data(), p2.Data()};
            ASSERT_EQ(kit::MergeChannels3(sources, p0.Step(), merged.Data(), merged.Step(), size),
                      kit::kOk);
            EXPECT_EQ(kittest::FirstDifference(merged, packed), -1)
                << size.width << "x" << size.height;
            EXPECT_TRUE(merged.PaddingIntact());
        }
    });
}

TYPED_TEST(ChannelsTest, StandardFaultsWriteNothing) {
    using T = TypeParam;
    TestPlane<T> packed(6, 3, 3);
    packed.Fill(Sample<T>);
    TestPlane<T> plane(6, 3), other1(6, 3), other2(6, 3);
    using kittest::Fault;
    kittest::ExpectStandardRefusals(plane, [&](const Fault& x) {
        // The fault goes to the middle plane while its neighbours stay valid, so checking the
        // first pointer alone is not enough.
        T* const dst[3] = {other1.Data(), x.Target(plane.Data()), other2.Data()};
        return kit::SplitChannels3(x.Source(packed.Data()), x.SourceStep(packed), dst,
                                   x.TargetStep(plane), x.Region(plane.Size()));
    });
    // The roles are reversed: the packed plane is now the target. The region still comes from the
    // single-channel plane, as it counts pixels and not samples.
    kittest::ExpectStandardRefusals(packed, [&](const Fault& x) {
        const T* const src[3] = {other1.Data(), x.Source(plane.Data()), other2.Data()};
        return kit::MergeChannels3(src, x.SourceStep(plane), x.Target(packed.Data()),
                                   x.TargetStep(packed), x.Region(plane.Size()));
    });
    // Last, the array of planes itself is null, for the split and then for the merge.
    EXPECT_EQ(
        kit::SplitChannels3(packed.Data(), packed.Step(), nullptr, plane.Step(), plane.Size()),
        kit::kNullPointer);
    EXPECT_EQ(
        kit::MergeChannels3(nullptr, plane.Step(), packed.Data(), packed.Step(), plane.Size()),
        kit::kNullPointer);
}

}  // namespace
