// The entry point's protocol, driven through the test host against the module file.
#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#endif

#include "tests/shell/module_host.h"
#include "tools/test_image.h"

namespace shelltest {
namespace {

using host::kAbout;
using host::kContinue;
using host::kFinish;
using host::kParameters;
using host::kPrepare;
using host::kStart;

TEST_F(ModuleTest, AboutLeavesTheResultAndCreatesNoGlobals) {
    EXPECT_EQ(h.Call(kAbout, 7), 7);
    EXPECT_EQ(h.DataSlot(), 0);
    EXPECT_EQ(h.Handles().Live(), 0);
    EXPECT_TRUE(h.Broker().Acquired().empty());
}

TEST_F(ModuleTest, FirstPrepareCreatesGlobalsSuitesAndDefaults) {
    EXPECT_EQ(h.Call(kPrepare), 0);
    EXPECT_NE(h.DataSlot(), 0);
    EXPECT_EQ(h.Broker().Acquired(),
              (std::vector<std::string>{"Canvion ChannelPorts Suite for Plug-ins/3",
                                        "Canvion Buffer Suite for Plug-ins/2"}));
    const auto p = h.Parameters();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->channelMode, 1);
    EXPECT_EQ(p->radius, 1);
    EXPECT_EQ(p->intensity, 75);
    EXPECT_EQ(p->shadows, 0.0);
    EXPECT_EQ(p->midtones, 0.0);
    EXPECT_EQ(p->highlights, 0.0);
    EXPECT_EQ(p->halo, 1);
    EXPECT_EQ(p->limit, 0);
    EXPECT_EQ(p->dialogFlag, host::HostHandles::kFreshByte);  // not written
    EXPECT_EQ(h.Handles().Live(), 2);

    // Later calls reuse the globals without initialising them again.
    const intptr_t globals = h.DataSlot();
    EXPECT_EQ(h.Call(kPrepare), 0);
    EXPECT_EQ(h.DataSlot(), globals);
    EXPECT_EQ(h.Broker().Acquired().size(), 2u);
}

// The module's own suite references are never acquired in a run, so unloading gives none back.
TEST_F(ModuleTest, UnloadGivesNoSuiteBack) {
    ASSERT_EQ(h.RunPass(true), 0);
    h.Unload();
    EXPECT_TRUE(h.Broker().Released().empty());
    EXPECT_EQ(h.Broker().Acquired().size(), 2u);
}

#if defined(_WIN32)
// The OpenMP runtime inside the module keeps worker threads after a pass; unloading the module
// under them would crash the host, so the module stays loaded.
TEST_F(ModuleTest, ModuleStaysLoadedAfterTheHostUnloadsIt) {
    ASSERT_EQ(h.RunPass(), 0);
    h.Unload();
    EXPECT_NE(GetModuleHandleA("VEXAPL.qzf"), nullptr);
}
#endif

TEST_F(ModuleTest, UnknownSelectorOpensAndClosesTheGlobals) {
    EXPECT_EQ(h.Call(9), 0);
    EXPECT_NE(h.DataSlot(), 0);
    EXPECT_EQ(h.GlobalsLocks(), 0);
    EXPECT_EQ(h.AdvanceCalls(), 0);
}

TEST_F(ModuleTest, ParametersSetTheDialogFlag) {
    EXPECT_EQ(h.Call(kParameters), 0);
    EXPECT_EQ(h.Parameters()->dialogFlag, 1);
}

TEST_F(ModuleTest, ExistingBlockIsUsedUnchanged) {
    ASSERT_EQ(h.Call(kPrepare), 0);
    host::Handle block = h.ParametersHandle();
    ASSERT_EQ(h.RunPass(), 0);
    EXPECT_EQ(h.ParametersHandle(), block);
}

struct RefusalCase {
    const char* name;
    const char* suite;
};

class RefusedSuite : public ModuleTest, public ::testing::WithParamInterface<RefusalCase> {};

// A suite the broker refused stays missing for as long as the globals live.
TEST_P(RefusedSuite, EveryLaterCallButAboutFails) {
    h.Broker().Refuse(GetParam().suite);
    EXPECT_EQ(h.Call(kPrepare), -30900);
    EXPECT_EQ(h.Broker().Acquired().size(), 2u);  // the second is attempted too
    h.Broker().Offer(GetParam().suite);
    for (int16_t selector : {1, 2, 3, 4, 5, 9})
        EXPECT_EQ(h.Call(selector), -30900) << selector;
    EXPECT_EQ(h.RunPass(), -30900);
    EXPECT_EQ(h.Call(kAbout, 5), 5);
    EXPECT_EQ(h.AdvanceCalls(), 0);
    EXPECT_EQ(h.GlobalsLocks(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Suites, RefusedSuite,
    ::testing::Values(RefusalCase{"ChannelPorts", "Canvion ChannelPorts Suite for Plug-ins"},
                      RefusalCase{"Buffer", "Canvion Buffer Suite for Plug-ins"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST_F(ModuleTest, FailingGlobalsAllocationGives108AndNoGlobals) {
    h.Handles().FailAllocation(1);
    EXPECT_EQ(h.Call(kPrepare), -108);
    EXPECT_EQ(h.DataSlot(), 0);
    EXPECT_EQ(h.Handles().Live(), 0);
    // A later call creates them.
    h.Handles().FailAllocation(0);
    EXPECT_EQ(h.Call(kPrepare), 0);
    EXPECT_NE(h.DataSlot(), 0);
}

TEST_F(ModuleTest, FailingBlockAllocationGives108AndStartStops) {
    h.Handles().FailAllocation(2);  // the globals succeed, every block fails
    EXPECT_EQ(h.Call(kPrepare), -108);
    EXPECT_NE(h.DataSlot(), 0);
    EXPECT_FALSE(h.Parameters());
    EXPECT_EQ(h.Call(host::kParameters), -108);
    EXPECT_EQ(h.Call(kStart), -108);
    EXPECT_EQ(h.AdvanceCalls(), 0);
    EXPECT_EQ(h.GlobalsLocks(), 0);
    h.Handles().FailAllocation(0);
    EXPECT_EQ(h.Call(kStart), 0);
    EXPECT_EQ(h.Parameters()->radius, 1);
}

// Lock and unlock of the globals stay balanced on every way out of a call.
TEST_F(ModuleTest, GlobalsAreUnlockedOnEveryExit) {
    ASSERT_EQ(h.RunPass(true), 0);
    EXPECT_EQ(h.GlobalsLocks(), 0);

    h.Scripting().Offer({host::IntegerValue(kRadi, 0)});  // the engine throws
    EXPECT_EQ(h.Call(kStart), -1);
    EXPECT_EQ(h.GlobalsLocks(), 0);

    h.Scripting().Offer({host::IntegerValue(kRadi, 1)});
    h.Faults().advanceStatus = -25;
    EXPECT_EQ(h.Call(kStart), -25);
    EXPECT_EQ(h.GlobalsLocks(), 0);
}

TEST_F(ModuleTest, GlobalsAreUnlockedAfterAMissingSuite) {
    h.Broker().Refuse(host::kBufferSuite);
    EXPECT_EQ(h.Call(kPrepare), -30900);
    EXPECT_EQ(h.Call(kStart), -30900);
    EXPECT_EQ(h.GlobalsLocks(), 0);
}

TEST_F(ModuleTest, RunsLeakNoHandles) {
    h.SetImage(host::MakeTestImage(24, 16, 3, 8));
    ASSERT_EQ(h.RunPass(), 0);
    const int64_t live = h.Handles().Live();
    EXPECT_EQ(live, 3);  // globals, parameter block, recorded descriptor
    for (int run = 0; run < 4; ++run) {
        h.Scripting().Offer({host::IntegerValue(kRadi, 2 + run)});
        ASSERT_EQ(h.RunPass(run % 2 == 0), 0) << run;
        EXPECT_EQ(h.Handles().Live(), live) << run;
    }
    EXPECT_EQ(h.Handles().StrayDisposals(), 0);
    EXPECT_EQ(h.Scripting().OpenReaders(), 0);
    EXPECT_EQ(h.Scripting().OpenWriters(), 0);
}

struct TableCase {
    const char* name;
    int16_t version;
    int16_t count;
};

class UnusableHandleTable : public ModuleTest, public ::testing::WithParamInterface<TableCase> {};

// The module keeps its globals and block on moveable platform memory instead. A host without
// usable handles has no descriptors to offer either.
TEST_P(UnusableHandleTable, PassRunsOnTheFallback) {
    h.Faults().handleTableVersion = GetParam().version;
    h.Faults().handleTableCount = GetParam().count;
    h.Faults().withoutScripting = true;
    h.SetImage(host::MakeTestImage(20, 12, 3, 16));
    const host::HostImage expected =
        DirectlyProcessed(h.Image(), host::Area{0, 0, 12, 20}, DefaultSettings());
    ASSERT_EQ(h.RunPass(), 0);
    EXPECT_EQ(h.Handles().Live(), 0);
    EXPECT_NE(h.DataSlot(), 0);
    ASSERT_TRUE(h.Parameters());
    EXPECT_EQ(h.Parameters()->intensity, 75);
    EXPECT_EQ(h.Image().samples, expected.samples);
    ASSERT_EQ(h.RunPass(), 0);  // the same globals serve the next run
}

INSTANTIATE_TEST_SUITE_P(Tables, UnusableHandleTable,
                         ::testing::Values(TableCase{"Version2", 2, 8}, TableCase{"Version0", 0, 8},
                                           TableCase{"SevenOperations", 1, 7}),
                         [](const ::testing::TestParamInfo<TableCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace shelltest
