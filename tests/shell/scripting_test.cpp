// Reading the settings from the host's descriptor at start and writing them at finish.
#include <gtest/gtest.h>

#include "tests/shell/module_host.h"

namespace shelltest {
namespace {

using host::BooleanValue;
using host::Descriptor;
using host::FloatValue;
using host::IntegerValue;
using host::kFinish;
using host::kPrepare;
using host::kStart;

class ScriptingTest : public ModuleTest {
  protected:
    // Prepare must succeed before each test, since start and finish work on the parameters it sets
    // up.
    void SetUp() override {
        ASSERT_EQ(h.Call(kPrepare), 0);
        // Beginning at 1 makes finish observable: the mode drops to 0 when finish writes its
        // descriptor and stays 1 when it leaves the services alone.
        h.Scripting().SetRecordMode(1);
    }
    // Offers the descriptor and runs start; returns start's result.
    int16_t StartWith(const Descriptor& descriptor) {
        h.Scripting().Offer(descriptor);
        return h.Call(kStart);
    }
};

// The channel mode, radius, intensity and halo offered here differ from the 1, 1, 75 and 1 that
// remain when no key arrives, so a field that was skipped would show.
TEST_F(ScriptingTest, EveryKeyPresentOverwritesItsField) {
    ASSERT_EQ(StartWith({FloatValue(kShad, 33.3), FloatValue(kMidt, 12.5), FloatValue(kHigh, -7.0),
                         IntegerValue(kChan, 3), IntegerValue(kRadi, 4), IntegerValue(kInts, 120),
                         BooleanValue(kHalo, 0), BooleanValue(kLimt, 1)}),
              0);
    const auto p = h.Parameters();
    EXPECT_EQ(p->shadows, 33.29999923706055);  // rounded to single precision
    // 12.5 and -7.0 have exact single-precision forms and come back unchanged, unlike 33.3.
    EXPECT_EQ(p->midtones, 12.5);
    EXPECT_EQ(p->highlights, -7.0);
    EXPECT_EQ(p->channelMode, 3);
    EXPECT_EQ(p->radius, 4);
    EXPECT_EQ(p->intensity, 120);
    EXPECT_EQ(p->halo, 0);
    EXPECT_EQ(p->limit, 1);
    // The keys named on opening have an order of their own, integers before floats before
    // booleans, which is neither the order offered above nor the one finish writes.
    EXPECT_EQ(h.Scripting().OpenKeys(),
              (std::vector<uint32_t>{kChan, kRadi, kInts, kShad, kMidt, kHigh, kHalo, kLimt}));
}

TEST_F(ScriptingTest, MissingAndForeignKeysChangeNothing) {
    // Stored as delivered; the engine then refuses the negative radius.
    EXPECT_EQ(StartWith({IntegerValue(host::FourCc("Hrzn"), 9), IntegerValue(kRadi, -4)}), -1);
    const auto p = h.Parameters();
    EXPECT_EQ(p->radius, -4);  // no range check
    // The unknown key is skipped without an error, and the settings without a key keep their
    // defaults.
    EXPECT_EQ(p->channelMode, 1);
    EXPECT_EQ(p->intensity, 75);
    EXPECT_EQ(p->halo, 1);
}

TEST_F(ScriptingTest, FloatsAreStoredOnlyWhenDelivered) {
    // The first start stores 10.0, a value that is not the default. After the failed read below,
    // 10.0 therefore means the field was left alone, where 0.0 would mean it had been reset.
    ASSERT_EQ(StartWith({FloatValue(kShad, 10.0)}), 0);
    h.Scripting().Faults().getFloatStatus = -1700;
    ASSERT_EQ(StartWith({FloatValue(kShad, 50.0), IntegerValue(kInts, 10)}), 0);
    EXPECT_EQ(h.Parameters()->shadows, 10.0);
    // The integer is still read, so one failing float does not end the reading of the descriptor.
    EXPECT_EQ(h.Parameters()->intensity, 10);
}

TEST_F(ScriptingTest, ReadDescriptorIsConsumed) {
    ASSERT_EQ(StartWith({IntegerValue(kRadi, 2)}), 0);
    // Start takes the descriptor out of the services, closes the reader and disposes of the
    // handle; a leaked descriptor would raise the live count above 2.
    EXPECT_FALSE(h.Scripting().Current());
    EXPECT_EQ(h.Scripting().OpenReaders(), 0);
    EXPECT_EQ(h.Handles().Live(), 2);  // globals and block
}

struct CloseCase {
    const char* name;
    int16_t status;
    int16_t result;
};

class ReaderClose : public ScriptingTest, public ::testing::WithParamInterface<CloseCase> {};

// A close failure other than a missing argument ends start before any area is requested.
TEST_P(ReaderClose, StatusBecomesTheResult) {
    // Status -1715 is turned into 0 and start goes on to its one advance call. Status 3 is
    // returned as 3 with no advance, so positive values count as failures too.
    h.Scripting().Faults().closeStatus = GetParam().status;
    EXPECT_EQ(StartWith({IntegerValue(kRadi, 3)}), GetParam().result);
    // The settings are stored while reading, before the close, and a failed close does not undo
    // them.
    EXPECT_EQ(h.Parameters()->radius, 3);
    EXPECT_EQ(h.AdvanceCalls(), GetParam().result == 0 ? 1 : 0);
    EXPECT_EQ(h.GlobalsLocks(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, ReaderClose,
    ::testing::Values(CloseCase{"Ok", 0, 0}, CloseCase{"MissingArgument", -1715, 0},
                      CloseCase{"ParamError", -50, -50}, CloseCase{"Positive", 3, 3}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

TEST_F(ScriptingTest, DialogFlagFollowsThePlayModeAfterARead) {
    h.Scripting().SetPlayMode(1);
    // With no reader opened, the offered radius 5 is never read and stays at 1, yet the dialog
    // flag is still taken from the play mode.
    h.Scripting().Faults().openGivesNothing = true;
    ASSERT_EQ(StartWith({IntegerValue(kRadi, 5)}), 0);
    EXPECT_EQ(h.Parameters()->dialogFlag, 1);
    EXPECT_EQ(h.Parameters()->radius, 1);
    h.Scripting().SetPlayMode(0);
    h.Scripting().Faults().openGivesNothing = false;
    ASSERT_EQ(StartWith({}), 0);
    EXPECT_EQ(h.Parameters()->dialogFlag, 0);
}

TEST_F(ScriptingTest, LaterReaderVersionMakesTheServicesUnusable) {
    h.Scripting().SetReaderVersion(1);
    ASSERT_EQ(StartWith({IntegerValue(kRadi, 6)}), 0);
    EXPECT_EQ(h.Parameters()->radius, 1);
    // Start skips the play mode as well when the services are unusable, so the flag keeps the byte
    // it had in the fresh handle.
    EXPECT_EQ(h.Parameters()->dialogFlag, host::HostHandles::kFreshByte);
    // Unusable services are no error for finish either: it returns 0 and leaves both the
    // descriptor and the record mode as they were.
    ASSERT_EQ(h.Call(kFinish), 0);
    ASSERT_TRUE(h.Scripting().Current());
    EXPECT_EQ(h.Scripting().Current()->size(), 1u);  // still the offered one
    EXPECT_EQ(h.Scripting().RecordMode(), 1);
}

TEST_F(ScriptingTest, FinishWritesAllEightKeysInOrder) {
    // Three settings are offered and the other five keep their defaults, so the written descriptor
    // must combine both kinds.
    ASSERT_EQ(StartWith({FloatValue(kMidt, 0.1), IntegerValue(kInts, 55), BooleanValue(kLimt, 1)}),
              0);
    ASSERT_EQ(h.Call(kFinish), 0);
    const auto written = h.Scripting().Current();
    ASSERT_TRUE(written);
    // The midtones come back as the float nearest to 0.1, because the setting is held in single
    // precision between start and finish.
    const Descriptor expected{FloatValue(kShad, 0.0), FloatValue(kMidt, static_cast<float>(0.1)),
                              FloatValue(kHigh, 0.0), IntegerValue(kChan, 1),
                              IntegerValue(kRadi, 1), IntegerValue(kInts, 55),
                              BooleanValue(kHalo, 1), BooleanValue(kLimt, 1)};
    EXPECT_EQ(*written, expected);
    EXPECT_EQ(h.Scripting().RecordMode(), 0);
    EXPECT_EQ(h.Scripting().OpenWriters(), 0);
}

// A descriptor left in the services at finish is replaced, not leaked.
TEST_F(ScriptingTest, FinishReplacesAnUnreadDescriptor) {
    h.Scripting().Offer({IntegerValue(kRadi, 8)});
    // Counted with the offered descriptor already alive: finish disposes of that one and adds its
    // own, so the total must not change. Eight keys instead of one prove that the exchange took
    // place.
    const int64_t live = h.Handles().Live();
    ASSERT_EQ(h.Call(kFinish), 0);
    EXPECT_EQ(h.Handles().Live(), live);
    EXPECT_EQ(h.Scripting().Current()->size(), 8u);
    EXPECT_EQ(h.Handles().StrayDisposals(), 0);
}

}  // namespace
}  // namespace shelltest
