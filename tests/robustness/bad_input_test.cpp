// Bad input of every kind a host can hand over, each with the result a whole filter pass must
// end with: the settings at their edges, depths and plane counts the engine has no conversion
// for, degenerate sizes and geometry, and host services that fail. Whatever the result, the run
// leaves behind only what every run may.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "kit/alloc.h"
#include "shell/plugin_main.h"
#include "tests/robustness/host_situation.h"
#include "tests/robustness/run_aftermath.h"
#include "tools/test_image.h"

namespace {

// The result codes a case can expect back from RunPass. Cases that inject a status of their own,
// such as -25, give that literal instead.
constexpr int16_t kOk = 0;
constexpr int16_t kFailure = -1;      // an exception ended the start: the kit refused a step
constexpr int16_t kBadImage = -50;    // the host delivered nothing, or nothing the engine takes
constexpr int16_t kNoMemory = -108;   // the globals or the parameter block were not created
constexpr int16_t kNoSuite = -30900;  // a required host suite is missing
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// One run: the settings the descriptor offers, the document and the rest of the situation.
struct RunInput {
    // Starts at the module's defaults, so a case names just the settings it changes.
    robust::Settings settings;
    // These four shape the image that is really built: 24 by 20 pixels with three planes of 8
    // bits, unless the case says otherwise.
    int32_t width = 24, height = 20, planes = 3, depth = 8;
    robust::Situation situation;
};

struct BadInput {
    const char* name;
    // A plain function pointer, so the lambdas of the cases cannot capture; each edits a fresh
    // RunInput in place.
    void (*apply)(RunInput&);
    int16_t result;
};

class BadInputs : public ::testing::TestWithParam<BadInput> {};

// Runs one case through a whole pass. The case edits the input, the image and the descriptor are
// built from it, the host is set up and the pass must return the listed result. The check of what
// is left behind follows for failing and succeeding cases alike.
TEST_P(BadInputs, EndWithTheirResultAndLeaveNothingBehind) {
    const BadInput& c = GetParam();
    RunInput run;
    // Must come before the document and the descriptor are made. Anything a case wrote to
    // s.document or s.descriptor itself would be overwritten below.
    c.apply(run);
    robust::Situation& s = run.situation;
    s.document = host::MakeTestImage(run.width, run.height, run.planes, run.depth);
    s.descriptor = robust::Describe(run.settings);
    // Breaches compares with this count, so allocations alive before the pass are not blamed on
    // it.
    const int64_t kitLive = kit::LiveAllocations();
    host::TestHost host(&PluginMain);
    robust::SetUp(s, host);
    EXPECT_EQ(host.RunPass(), c.result);
    // Ends the injected allocation failure; 0 is also what SetUp passes for a case without one.
    host.Handles().FailAllocation(0);
    // Comparing with an empty list makes a failure print the broken rules. The check comes before
    // the release, because it judges the handles as the module left them.
    EXPECT_EQ(robust::Breaches(host, kitLive), std::vector<std::string>{});
    robust::ReleaseFallbackHandles(host);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Settings, BadInputs, ::testing::Values(
    BadInput{"RadiusZero", [](RunInput& r) { r.settings.radius = 0; }, kFailure},
    BadInput{"RadiusNegative", [](RunInput& r) { r.settings.radius = -3; }, kFailure},
    BadInput{"RadiusMostNegative", [](RunInput& r) { r.settings.radius = INT32_MIN; }, kFailure},
    BadInput{"RadiusMaskBeyond32Bits", [](RunInput& r) { r.settings.radius = 23170; }, kFailure},
    BadInput{"RadiusLargest", [](RunInput& r) { r.settings.radius = INT32_MAX; }, kFailure},
    BadInput{"RadiusLargestMask", [](RunInput& r) { r.settings.radius = 23169; r.width = 6; r.height = 5; }, kOk},
    BadInput{"RadiusLargestMaskPerChannel", [](RunInput& r) {
        // With a mask side of 2 * radius + 1, 23169 gives 46339, whose square 2147302921 still
        // fits int32. The refused 23170 gives 46341, whose square 2147488281 is past the limit of
        // 2147483647.
        r.settings.radius = 23169; r.settings.channelMode = 3; r.width = 5; r.height = 9; }, kOk},
    BadInput{"IntensityLargest", [](RunInput& r) { r.settings.intensity = INT32_MAX; }, kOk},
    BadInput{"IntensityMostNegative", [](RunInput& r) { r.settings.intensity = INT32_MIN; }, kOk},
    BadInput{"PercentagesNotFinite", [](RunInput& r) {
        // NaN and both infinities travel in the descriptor as doubles, and the pass must still
        // succeed. The 1e39 of the next case is finite as a double but beyond the largest float,
        // about 3.4e38.
        r.settings.shadows = kNaN; r.settings.midtones = kInf; r.settings.highlights = -kInf; }, kOk},
    BadInput{"PercentageBeyondFloat", [](RunInput& r) { r.settings.midtones = 1e39; }, kOk},
    BadInput{"ChannelModeZero", [](RunInput& r) { r.settings.channelMode = 0; }, kOk},
    BadInput{"ChannelModeFour", [](RunInput& r) { r.settings.channelMode = 4; }, kOk},
    BadInput{"ChannelModeNegative", [](RunInput& r) { r.settings.channelMode = INT32_MIN; }, kOk},
    BadInput{"HaloAnyNonZeroByte", [](RunInput& r) { r.settings.halo = 0xFF; }, kOk}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

// Setting r.depth or r.planes changes the image itself. Setting a depth or plane count in
// situation.faults leaves the image as built, so FivePlanesStated runs with an image of four
// planes.
INSTANTIATE_TEST_SUITE_P(Documents, BadInputs, ::testing::Values(
    BadInput{"Depth16", [](RunInput& r) { r.depth = 16; }, kOk},
    BadInput{"Depth32", [](RunInput& r) { r.depth = 32; }, kOk},
    BadInput{"DepthZero", [](RunInput& r) { r.situation.faults.depth = 0; }, kBadImage},
    BadInput{"Depth24", [](RunInput& r) { r.situation.faults.depth = 24; }, kBadImage},
    BadInput{"Depth64", [](RunInput& r) { r.situation.faults.depth = 64; }, kBadImage},
    BadInput{"DepthNegative", [](RunInput& r) { r.situation.faults.depth = -8; }, kBadImage},
    BadInput{"NoPlanes", [](RunInput& r) { r.situation.faults.planes = 0; }, kBadImage},
    BadInput{"NegativePlanes", [](RunInput& r) { r.situation.faults.planes = -1; }, kBadImage},
    BadInput{"OnePlaneOfThree", [](RunInput& r) { r.situation.faults.planes = 1; }, kOk},
    BadInput{"TwoPlanesLuminance", [](RunInput& r) { r.planes = 2; }, kOk},
    BadInput{"TwoPlanesPerChannel", [](RunInput& r) { r.planes = 2; r.settings.channelMode = 3; }, kOk},
    BadInput{"FourPlanes", [](RunInput& r) { r.planes = 4; }, kOk},
    BadInput{"FivePlanesStated", [](RunInput& r) { r.planes = 4; r.situation.faults.planes = 5; }, kOk},
    BadInput{"OnePixel", [](RunInput& r) { r.width = 1; r.height = 1; }, kOk},
    BadInput{"OneColumnInStrips", [](RunInput& r) { r.width = 1; r.height = 201; }, kOk},
    BadInput{"OneRow", [](RunInput& r) { r.width = 301; r.height = 1; }, kOk},
    BadInput{"RowPadding16", [](RunInput& r) { r.depth = 16; r.situation.rowPadding = 6; }, kOk},
    BadInput{"RowPaddingFloat", [](RunInput& r) { r.depth = 32; r.situation.rowPadding = 60; }, kOk},
    BadInput{"WideSelection", [](RunInput& r) {
        r.situation.wide = host::WideGeometry::InUse;
        // Read as top, left, bottom, right, this lies inside the image: 17 is within its 20 rows
        // and 22 within its 24 columns. Read with left first, 22 would be past the last row.
        r.situation.filterArea = host::Area{3, 5, 17, 22}; }, kOk},
    BadInput{"WideRecordNotInUse", [](RunInput& r) { r.situation.wide = host::WideGeometry::PointerOnly; }, kOk},
    BadInput{"AreaBeyondTheImage", [](RunInput& r) {
        r.situation.wide = host::WideGeometry::InUse;
        // 40 is beyond the 24 columns of the default image. The expected result is the test host's
        // own refusal code, not one of the module's codes listed at the top.
        r.situation.filterArea = host::Area{0, 0, 20, 40}; }, host::TestHost::kAreaRefused}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

// Handle trouble ends in two ways. With an unusable handle table the module keeps its blocks on
// the platform's memory and the pass succeeds; when allocations fail from the first one on, it
// ends with kNoMemory. A failed advance and a reader close status of -50 come back unchanged as
// the result.
INSTANTIATE_TEST_SUITE_P(HostServices, BadInputs, ::testing::Values(
    BadInput{"BufferSuiteRefused", [](RunInput& r) { r.situation.refuseBuffer = true; }, kNoSuite},
    BadInput{"ChannelPortsRefused", [](RunInput& r) { r.situation.refuseChannelPorts = true; }, kNoSuite},
    BadInput{"NoHandles", [](RunInput& r) { r.situation.failHandlesFrom = 1; }, kNoMemory},
    BadInput{"HandleTableOfLaterVersion", [](RunInput& r) { r.situation.faults.handleTableVersion = 2; }, kOk},
    BadInput{"HandleTableTooShort", [](RunInput& r) { r.situation.faults.handleTableCount = 7; }, kOk},
    BadInput{"AdvanceStateFails", [](RunInput& r) { r.situation.faults.advanceStatus = -25; }, -25},
    BadInput{"InputWithheld", [](RunInput& r) { r.situation.faults.withholdInput = true; }, kBadImage},
    BadInput{"OutputWithheld", [](RunInput& r) { r.situation.faults.withholdOutput = true; }, kBadImage},
    BadInput{"ReaderCloseFails", [](RunInput& r) { r.situation.readerFaults.closeStatus = -50; }, -50},
    BadInput{"ReaderCloseMissingArgument", [](RunInput& r) {
        // Unlike the -50 of the case above, this close status must not become the result of the
        // pass.
        r.situation.readerFaults.closeStatus = -1715; }, kOk},
    BadInput{"ReaderOpensNothing", [](RunInput& r) { r.situation.readerFaults.openGivesNothing = true; }, kOk},
    BadInput{"NoScripting", [](RunInput& r) { r.situation.faults.withoutScripting = true; }, kOk}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });
// clang-format on

host::HostImage Enhanced(const host::HostImage& document, int32_t channelMode) {
    // Runs one pass without faults and gives back the image the host then holds. Apart from the
    // channel mode the settings are the defaults, so two calls differ only in what the caller
    // passes.
    robust::Settings settings;
    settings.channelMode = channelMode;
    robust::Situation s;
    s.document = document;
    s.descriptor = robust::Describe(settings);
    host::TestHost host(&PluginMain);
    robust::SetUp(s, host);
    // EXPECT, because the ASSERT macros cannot be used in a function that returns a value. After a
    // failed pass the image is still returned and compared.
    EXPECT_EQ(host.RunPass(), kOk);
    return host.Image();
}

// A grey image with alpha has two planes: the grey plane is enhanced as a grey image would be,
// in either mode, and the second plane is neither requested nor changed.
TEST(TwoPlanes, GreyIsEnhancedAndTheSecondPlaneLeftAlone) {
    const host::HostImage document = host::MakeTestImage(23, 19, 2, 16);
    host::HostImage grey = host::HostImage::Blank(23, 19, 1, 16);
    for (int32_t y = 0; y < grey.height; ++y)
        for (int32_t x = 0; x < grey.width; ++x)
            grey.SetSample(x, y, 0, document.Sample(x, y, 0));
    for (int32_t channelMode : {1, 3}) {
        SCOPED_TRACE(channelMode);
        const host::HostImage both = Enhanced(document, channelMode);
        const host::HostImage alone = Enhanced(grey, channelMode);
        // Pixels are counted instead of checked one by one, so a broken pass gives one failure and
        // not up to 437. A pixel adds at most 1, even when both of its planes are wrong.
        int32_t mismatches = 0;
        for (int32_t y = 0; y < grey.height; ++y)
            for (int32_t x = 0; x < grey.width; ++x)
                mismatches += both.Sample(x, y, 0) != alone.Sample(x, y, 0) ||
                              both.Sample(x, y, 1) != document.Sample(x, y, 1);
        EXPECT_EQ(mismatches, 0);
        // Without this, a pass that changed nothing would also give zero mismatches.
        EXPECT_TRUE(alone.samples != grey.samples);
    }
}

}  // namespace
