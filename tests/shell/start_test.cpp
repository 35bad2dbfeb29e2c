// The start selector: the area and planes it requests, what it hands the engine, and what it does
// with a host that cannot deliver.
#include <gtest/gtest.h>

#include "engine/process_image.h"
#include "kit/alloc.h"
#include "shell/plugin_main.h"
#include "tests/shell/module_host.h"
#include "tools/test_image.h"

namespace shelltest {
namespace {

using host::Area;
using host::HostImage;
using host::IntegerValue;
using host::kContinue;
using host::kPrepare;
using host::kStart;
using host::MakeTestImage;

// One document layout with the channel mode to run it in. Rgb8 and Rgb8Padded differ only in the 5
// bytes after each row, so code that took the rows as tightly packed would fail in the second
// alone.
struct PassCase {
    const char* name;
    int32_t width, height, planes, depth;
    int32_t padding;  // bytes after every delivered row
    int32_t channelMode;
};

class WholePass : public ModuleTest, public ::testing::WithParamInterface<PassCase> {};

// The host's document after a pass is the engine's output over the whole filter area.
TEST_P(WholePass, MatchesTheEngineCalledDirectly) {
    const PassCase& c = GetParam();
    h.SetImage(MakeTestImage(c.width, c.height, c.planes, c.depth));
    h.SetRowPadding(c.padding);
    const EnhanceParams params = OfferSettings(c.channelMode, 3);
    // Computed before the pass, because the pass changes the document that the host holds. Area
    // takes top, left, bottom, right, so the height comes before the width.
    const HostImage expected = DirectlyProcessed(h.Image(), Area{0, 0, c.height, c.width}, params);
    ASSERT_EQ(h.RunPass(), 0);
    EXPECT_EQ(h.Image().samples, expected.samples);
    EXPECT_TRUE(h.OutputGuardsIntact());
    // The whole area is handled in a single request: one advance during the pass and one continue
    // call, with no tiling.
    EXPECT_EQ(h.AdvanceCalls(), 1);
    EXPECT_EQ(h.ContinueCalls(), 1);
}

INSTANTIATE_TEST_SUITE_P(Documents, WholePass,
                         ::testing::Values(PassCase{"Rgb8", 37, 23, 3, 8, 0, 1},
                                           PassCase{"Rgb8Padded", 37, 23, 3, 8, 5, 1},
                                           PassCase{"Rgb16PerChannel", 30, 210, 3, 16, 6, 3},
                                           PassCase{"Rgb32", 25, 19, 3, 32, 12, 1},
                                           PassCase{"Gray16PerChannel", 33, 20, 1, 16, 2, 3},
                                           PassCase{"Rgb8PassThrough", 16, 9, 3, 8, 0, 2}),
                         [](const ::testing::TestParamInfo<PassCase>& info) {
                             return info.param.name;
                         });

TEST_F(ModuleTest, PassThroughLeavesTheDocumentAsItWas) {
    h.SetImage(MakeTestImage(21, 13, 3, 16));
    const HostImage before = h.Image();
    // Channel mode 2 runs a complete pass that ends with 0 but must return every sample unchanged.
    h.Scripting().Offer({IntegerValue(kChan, 2)});
    ASSERT_EQ(h.RunPass(), 0);
    EXPECT_EQ(h.Image().samples, before.samples);
}

// lastPlane is a zero-based, inclusive index, the smaller of planes and 3, less one: 4 planes give
// 2, 3 give 2 and 1 gives 0.
struct PlaneCase {
    const char* name;
    int32_t planes;
    int16_t lastPlane;
};

class HostPlanes : public ModuleTest, public ::testing::WithParamInterface<PlaneCase> {};

TEST_P(HostPlanes, AtMostThreeAreRequestedAndProcessed) {
    const PlaneCase& c = GetParam();
    h.SetImage(MakeTestImage(18, 11, c.planes, 8));
    const EnhanceParams params = OfferSettings(3);
    const HostImage expected = DirectlyProcessed(h.Image(), Area{0, 0, 11, 18}, params);
    // The selectors are called one by one, stopping after start, so that the plane ranges are read
    // as start left them. The processed samples are already in the document at this point, without
    // a continue call.
    ASSERT_EQ(h.Call(kPrepare), 0);
    ASSERT_EQ(h.Call(kStart), 0);
    EXPECT_EQ(h.InputPlanes().first, 0);
    EXPECT_EQ(h.InputPlanes().last, c.lastPlane);
    EXPECT_EQ(h.OutputPlanes().first, 0);
    EXPECT_EQ(h.OutputPlanes().last, c.lastPlane);
    EXPECT_EQ(h.Image().samples, expected.samples);  // a fourth plane is left alone
}

INSTANTIATE_TEST_SUITE_P(Counts, HostPlanes,
                         ::testing::Values(PlaneCase{"Four", 4, 2}, PlaneCase{"Three", 3, 2},
                                           PlaneCase{"One", 1, 0}),
                         [](const ::testing::TestParamInfo<PlaneCase>& info) {
                             return info.param.name;
                         });

TEST_F(ModuleTest, ShadowsReachTheEngineInSinglePrecision) {
    h.SetImage(MakeTestImage(26, 17, 3, 8));
    h.Scripting().Offer({host::FloatValue(kShad, 60.1), host::FloatValue(kHigh, 0.1)});
    EnhanceParams params = DefaultSettings();
    // The f suffix rounds these values as the descriptor path does: 60.1f is about 60.0999985.
    // Plain double literals could give the direct call slightly different settings and so
    // different samples.
    params.shadows = 60.1f;
    params.highlights = 0.1f;
    const HostImage expected = DirectlyProcessed(h.Image(), Area{0, 0, 17, 26}, params);
    ASSERT_EQ(h.RunPass(), 0);
    EXPECT_EQ(h.Image().samples, expected.samples);
}

// The engine works on the delivered filter rectangle, not on the whole image.
TEST_F(ModuleTest, SelectionSmallerThanTheImageIsProcessedAlone) {
    h.SetImage(MakeTestImage(40, 30, 3, 8));
    // Rows 5 to 20 and columns 7 to 31, since bottom and right are exclusive: 16 rows of 25
    // pixels. The comparison covers the full image, so a change outside the selection fails too.
    const Area selection{5, 7, 21, 32};
    h.SetFilterArea(selection);
    const HostImage expected = DirectlyProcessed(h.Image(), selection, DefaultSettings());
    // Stops before continue, which would empty the requested areas checked below.
    ASSERT_EQ(h.Call(kPrepare), 0);
    ASSERT_EQ(h.Call(kStart), 0);
    EXPECT_EQ(h.RequestedInput(), selection);
    EXPECT_EQ(h.RequestedOutput(), selection);
    EXPECT_EQ(h.Image().samples, expected.samples);
}

// A document wider than the 16-bit fields can hold, described by the 32-bit geometry.
TEST_F(ModuleTest, WideDocumentIsProcessedAtItsFullSize) {
    // 40000 exceeds 32767, the largest signed 16-bit value. Three rows and one plane keep the
    // image small all the same.
    h.SetImage(MakeTestImage(40000, 3, 1, 8));
    h.SetWideGeometry(host::WideGeometry::InUse);
    const EnhanceParams params = OfferSettings(3);
    const HostImage expected = DirectlyProcessed(h.Image(), Area{0, 0, 3, 40000}, params);
    ASSERT_EQ(h.Call(kPrepare), 0);
    ASSERT_EQ(h.Call(kStart), 0);
    EXPECT_EQ(h.RequestedInput(), (Area{0, 0, 3, 40000}));
    EXPECT_EQ(h.Image().samples, expected.samples);
    // Continue has to leave empty areas with the 32-bit geometry in use too, not just in the
    // ordinary case that ContinueRequestsEmptyAreas covers.
    ASSERT_EQ(h.Call(kContinue), 0);
    EXPECT_EQ(h.RequestedInput(), Area{});
    EXPECT_EQ(h.RequestedOutput(), Area{});
}

TEST_F(ModuleTest, WideRecordWithItsFlagOffIsIgnored) {
    h.SetImage(MakeTestImage(12, 10, 3, 8));
    // The record is present but not marked as in use, so its presence alone must not make the
    // module choose it over the 16-bit fields.
    h.SetWideGeometry(host::WideGeometry::PointerOnly);
    const HostImage expected = DirectlyProcessed(h.Image(), Area{0, 0, 10, 12}, DefaultSettings());
    ASSERT_EQ(h.Call(kPrepare), 0);
    ASSERT_EQ(h.Call(kStart), 0);
    EXPECT_EQ(h.RequestedInput(), (Area{0, 0, 10, 12}));  // in the 16-bit fields
    EXPECT_EQ(h.Image().samples, expected.samples);
}

TEST_F(ModuleTest, ContinueRequestsEmptyAreas) {
    ASSERT_EQ(h.Call(kPrepare), 0);
    ASSERT_EQ(h.Call(kStart), 0);
    // Without this check, areas that start had never filled in would pass the test for emptiness
    // below.
    EXPECT_FALSE(h.RequestedInput().Empty());
    ASSERT_EQ(h.Call(kContinue), 0);
    EXPECT_EQ(h.RequestedInput(), Area{});
    EXPECT_EQ(h.RequestedOutput(), Area{});
}

// fault is a plain function pointer, so the lambdas in the table cannot capture anything. advances
// tells apart the two kinds of refusal: 0 when start gives up before asking the host for data, 1
// when the failure appears only after the request.
struct RefusalCase {
    const char* name;
    void (*fault)(host::TestHost&);
    int16_t result;
    int32_t advances;
};

class UndeliverableImage : public ModuleTest, public ::testing::WithParamInterface<RefusalCase> {};

// The engine runs only on an image the host delivered and it can convert; the document stays.
TEST_P(UndeliverableImage, EngineDoesNotRun) {
    h.SetImage(MakeTestImage(15, 9, 3, 8));
    const HostImage before = h.Image();
    GetParam().fault(h);
    ASSERT_EQ(h.Call(kPrepare), 0);
    // Start's result is checked with EXPECT so that the document and the lock count are still
    // examined when it is wrong.
    EXPECT_EQ(h.Call(kStart), GetParam().result);
    EXPECT_EQ(h.AdvanceCalls(), GetParam().advances);
    EXPECT_EQ(h.Image().samples, before.samples);
    // An early return must also release the globals, or the lock count would stay above 0.
    EXPECT_EQ(h.GlobalsLocks(), 0);
}

// The first four cases fail during or after the advance call, and a status from the host is passed
// on as it is. The other five describe an image that start rejects by itself with -50, before any
// request.
INSTANTIATE_TEST_SUITE_P(
    Faults, UndeliverableImage,
    ::testing::Values(
        RefusalCase{"AdvanceStatus", [](host::TestHost& t) { t.Faults().advanceStatus = -128; },
                    -128, 1},
        RefusalCase{"NoInput", [](host::TestHost& t) { t.Faults().withholdInput = true; }, -50, 1},
        RefusalCase{"NoOutput", [](host::TestHost& t) { t.Faults().withholdOutput = true; }, -50,
                    1},
        RefusalCase{"AreaOutsideTheImage",
                    [](host::TestHost& t) {
                        // Right edge 20 lies beyond the image's width of 15. Start does not detect
                        // this itself; it asks once and returns the host's refusal.
                        t.SetFilterArea(Area{0, 0, 9, 20});
                    },
                    host::TestHost::kAreaRefused, 1},
        RefusalCase{"Depth12", [](host::TestHost& t) { t.Faults().depth = 12; }, -50, 0},
        RefusalCase{"Depth0", [](host::TestHost& t) { t.Faults().depth = 0; }, -50, 0},
        RefusalCase{"NoPlanes", [](host::TestHost& t) { t.Faults().planes = 0; }, -50, 0},
        RefusalCase{"NegativePlanes", [](host::TestHost& t) { t.Faults().planes = -3; }, -50, 0},
        RefusalCase{"EmptyFilterArea",
                    [](host::TestHost& t) {
                        // Top and bottom are both 4, so the area has no rows although it is 5
                        // columns wide.
                        t.SetFilterArea(Area{4, 4, 4, 9});
                    },
                    -50, 0}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST_F(ModuleTest, RadiusZeroEndsStartWithMinusOne) {
    h.SetImage(MakeTestImage(10, 8, 3, 8));
    const HostImage before = h.Image();
    // Radius 0 is refused like the negative radius in the scripting tests: it is read without
    // complaint, and start then ends with -1, which RunPass returns.
    h.Scripting().Offer({IntegerValue(kRadi, 0)});
    EXPECT_EQ(h.RunPass(), -1);
    EXPECT_EQ(h.Image().samples, before.samples);
    EXPECT_EQ(h.GlobalsLocks(), 0);
}

// Out of memory in the engine, with the module linked into this program so that the kit's
// allocator can be made to fail.
TEST(LinkedModule, EngineOutOfMemoryEndsStartWith108) {
    host::TestHost h(&PluginMain);
    h.SetImage(MakeTestImage(12, 9, 3, 8));
    const HostImage before = h.Image();
    ASSERT_EQ(h.Call(kPrepare), 0);
    // Counted after prepare, so that the comparison below covers only what start allocates and
    // must free again when it fails.
    const int64_t live = kit::LiveAllocations();
    // Armed only now so that prepare runs undisturbed. It is switched off again right after start,
    // because the full pass at the end needs a working allocator.
    kit::FailAllocation(1);
    EXPECT_EQ(h.Call(kStart), -108);
    kit::FailAllocation(0);
    EXPECT_EQ(kit::LiveAllocations(), live);
    EXPECT_EQ(h.Image().samples, before.samples);
    EXPECT_EQ(h.GlobalsLocks(), 0);
    // The same host and module must complete a normal pass after the failure, which shows that no
    // broken state was left behind.
    EXPECT_EQ(h.RunPass(), 0);
}

}  // namespace
}  // namespace shelltest
