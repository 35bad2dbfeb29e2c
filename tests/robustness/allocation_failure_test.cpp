// Whole filter passes through the entry point with one allocation failing at a time: every kit
// allocation of the pass in turn, every heap allocation (operator new) of the module's code in
// turn, and the host's handle allocation from the n-th on. Each failed run ends with -108, hands
// the host no invented samples, and leaves nothing alive but the globals and the parameter block;
// a later run without failures gives the normal output.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "kit/alloc.h"
#include "shell/plugin_main.h"
#include "tests/engine/failing_new.h"
#include "tests/robustness/host_situation.h"
#include "tests/robustness/run_aftermath.h"
#include "tools/test_image.h"

namespace {

using robust::Settings;

struct WalkCase {
    const char* name;
    Settings settings;
    int32_t width, height, planes, depth;
};

// An allocator the walk fails in turn: n-th allocation from now (0: none), and the count so far.
struct Allocator {
    const char* name;
    void (*failAt)(int64_t);
    int64_t (*made)();
};

void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.name;
}

void PrintTo(const Allocator& a, std::ostream* os) {
    *os << a.name;
}

const Allocator kKitAllocator{"Kit", &kit::FailAllocation, &kit::AllocationsMade};
const Allocator kHeap{"Heap", &failing_new::FailAt, &failing_new::Calls};

// The entry point with the heap hook counting the module's own allocations only: not the test's
// around the call, nor the host's in its callbacks.
void CountedEntry(int16_t selector, void* record, intptr_t* data, int16_t* result) {
    failing_new::Count(true);
    PluginMain(selector, record, data, result);
    failing_new::Count(false);
}

void HostCodeUncounted(bool entering) {
    failing_new::Count(!entering);
}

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

class AllocationWalk : public ::testing::TestWithParam<std::tuple<Allocator, WalkCase>> {
  protected:
    void SetUp() override { failing_new::Count(false); }
    void TearDown() override { failing_new::Count(true); }
};

// Image planes, the filters' work data (blur, resize, erosion and dilation) and the containers
// of the module's code all failing are memory running out.
TEST_P(AllocationWalk, EveryAllocationFailingInTurnEndsWithNoMemory) {
    const auto& [allocator, c] = GetParam();
    const host::HostImage document = host::MakeTestImage(c.width, c.height, c.planes, c.depth);
    host::TestHost host(&CountedEntry);
    host.ObserveCallbacks(&HostCodeUncounted);
    robust::Situation situation;
    situation.document = document;
    situation.descriptor = robust::Describe(c.settings);
    robust::SetUp(situation, host);

    const int64_t kitLive = kit::LiveAllocations();
    const int64_t made = allocator.made();
    ASSERT_EQ(host.RunPass(), 0);
    const int64_t allocations = allocator.made() - made;
    ASSERT_GT(allocations, 0);
    const host::HostImage enhanced = host.Image();
    ASSERT_TRUE(enhanced.samples != document.samples);

    for (int64_t n = 1; n <= allocations; ++n) {
        SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(allocations));
        host.SetImage(document);
        allocator.failAt(n);
        const int16_t result = host.RunPass();
        allocator.failAt(0);
        ASSERT_EQ(result, -108);
        EXPECT_EQ(robust::Breaches(host, kitLive), std::vector<std::string>{});
        EXPECT_TRUE(host.Image().samples == document.samples) << "a failed start was committed";
        ExpectDeliveredOrEnhancedRows(host.DeliveredOutput(), document, enhanced);
    }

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

// 300 x 301 colour samples are enough work to share the exchange among threads, so the walk
// also fails allocations inside its parallel regions.
INSTANTIATE_TEST_SUITE_P(
    Passes, AllocationWalk,
    ::testing::Combine(
        ::testing::Values(kKitAllocator, kHeap),
        ::testing::Values(WalkCase{"LuminanceHaloTonal", LuminanceHaloTonal(), 48, 203, 3, 16},
                          WalkCase{"PerChannel", PerChannel(), 300, 301, 3, 8},
                          WalkCase{"GreyReducedBlur", ReducedBlur(), 502, 501, 1, 8})),
    [](const ::testing::TestParamInfo<std::tuple<Allocator, WalkCase>>& info) {
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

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
