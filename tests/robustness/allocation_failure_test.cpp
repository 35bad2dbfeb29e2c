// Whole filter passes through the entry point with one allocation failing at a time: every kit
// allocation of the pass in turn, and the host's handle allocation from the n-th on. Each failed
// run ends with the code for what failed, hands the host no invented samples, and leaves nothing
// alive but the globals and the parameter block; a later run without failures gives the normal
// output.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/alloc.h"
#include "shell/plugin_main.h"
#include "tests/robustness/host_situation.h"
#include "tests/robustness/run_aftermath.h"
#include "tools/test_image.h"

namespace {

using robust::Settings;

struct WalkCase {
    const char* name;
    Settings settings;
    int32_t width, height, planes, depth;
    int32_t coreCalls;  // runs of the local-contrast core in one pass
};

// Row by row, the output buffer holds what the host delivered or what the clean pass wrote.
void ExpectDeliveredOrEnhancedRows(const host::HostImage& output, const host::HostImage& document,
                                   const host::HostImage& enhanced) {
    ASSERT_EQ(output.samples.size(), document.samples.size());
    for (int32_t y = 0; y < output.height; ++y) {
        const size_t bytes = output.RowBytes();
        const bool delivered = std::equal(output.Row(y), output.Row(y) + bytes, document.Row(y));
        const bool enhancedRow = std::equal(output.Row(y), output.Row(y) + bytes, enhanced.Row(y));
        EXPECT_TRUE(delivered || enhancedRow) << "row " << y << " holds neither";
    }
}

class KitAllocationWalk : public ::testing::TestWithParam<WalkCase> {};

// Image planes and the blur's and resize's work data failing are memory running out (-108); the
// work data of erosion and dilation failing is the kit refusing their set-up, thrown as its
// status (-1): two blocks for each, two operations for each core run.
TEST_P(KitAllocationWalk, EveryAllocationFailingInTurnEndsCleanly) {
    const WalkCase& c = GetParam();
    const host::HostImage document = host::MakeTestImage(c.width, c.height, c.planes, c.depth);
    host::TestHost host(&PluginMain);
    robust::Situation situation;
    situation.document = document;
    situation.descriptor = robust::Describe(c.settings);
    robust::SetUp(situation, host);

    const int64_t kitLive = kit::LiveAllocations();
    const int64_t made = kit::AllocationsMade();
    ASSERT_EQ(host.RunPass(), 0);
    const int64_t allocations = kit::AllocationsMade() - made;
    const host::HostImage enhanced = host.Image();
    ASSERT_TRUE(enhanced.samples != document.samples);

    int32_t refusedSetUps = 0;
    for (int64_t n = 1; n <= allocations; ++n) {
        SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(allocations));
        host.SetImage(document);
        kit::FailAllocation(n);
        const int16_t result = host.RunPass();
        kit::FailAllocation(0);
        ASSERT_TRUE(result == -108 || result == -1) << result;
        refusedSetUps += result == -1;
        EXPECT_EQ(robust::Breaches(host, kitLive), std::vector<std::string>{});
        EXPECT_TRUE(host.Image().samples == document.samples) << "a failed start was committed";
        ExpectDeliveredOrEnhancedRows(host.DeliveredOutput(), document, enhanced);
    }
    EXPECT_EQ(refusedSetUps, 4 * c.coreCalls);

    host.SetImage(document);
    ASSERT_EQ(host.RunPass(), 0);
    EXPECT_TRUE(host.Image().samples == enhanced.samples);
}

Settings LuminanceHaloTonal() {
    Settings s;
    s.radius = 3;
    s.shadows = 40.0;
    s.midtones = 20.0;
    s.highlights = -30.0;
    return s;
}

Settings PerChannel() {
    Settings s;
    s.channelMode = 3;
    s.radius = 2;
    s.intensity = 60;
    s.halo = 0;
    return s;
}

// Radius 6 smooths the extremes of a short side above 500 through a reduced copy (sigma 4.2).
Settings ReducedBlur() {
    Settings s;
    s.radius = 6;
    s.halo = 0;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Passes, KitAllocationWalk,
    ::testing::Values(WalkCase{"LuminanceHaloTonal", LuminanceHaloTonal(), 48, 203, 3, 16, 1},
                      WalkCase{"PerChannel", PerChannel(), 40, 201, 3, 8, 3},
                      WalkCase{"GreyReducedBlur", ReducedBlur(), 502, 501, 1, 8, 1}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

// The module's handles are the globals and then the parameter block. From the n-th allocation
// on the host refuses; n beyond the module's handles leaves the pass unharmed.
TEST(HandleAllocationWalk, EveryRefusedHandleEndsWithNoMemoryUntilThePassNeedsNoMore) {
    const host::HostImage document = host::MakeTestImage(24, 20, 3, 8);
    robust::Situation situation;
    situation.document = document;
    situation.descriptor = robust::Describe(Settings{});
    host::HostImage enhanced;
    {
        host::TestHost host(&PluginMain);
        robust::SetUp(situation, host);
        ASSERT_EQ(host.RunPass(), 0);
        enhanced = host.Image();
    }
    const int64_t kitLive = kit::LiveAllocations();
    int32_t refused = 0;
    for (int32_t n = 1; n <= 8; ++n) {
        SCOPED_TRACE("handles refused from the " + std::to_string(n) + "th on");
        host::TestHost host(&PluginMain);
        situation.failHandlesFrom = n;
        robust::SetUp(situation, host);
        const int16_t result = host.RunPass();
        host.Handles().FailAllocation(0);
        EXPECT_EQ(robust::Breaches(host, kitLive), std::vector<std::string>{});
        if (result == 0) {
            EXPECT_TRUE(host.Image().samples == enhanced.samples);
            break;
        }
        ++refused;
        EXPECT_EQ(result, -108);
        EXPECT_TRUE(host.Image().samples == document.samples);
        host.SetImage(document);
        EXPECT_EQ(host.RunPass(), 0) << "a pass after the host recovered";
        EXPECT_TRUE(host.Image().samples == enhanced.samples);
    }
    EXPECT_EQ(refused, 2);
}

}  // namespace
