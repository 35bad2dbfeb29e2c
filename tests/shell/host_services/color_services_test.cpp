/*
 * Checks how a colour service block is initialised and how ConvertColor and RequestColor fill it,
 * send it to a host procedure and copy the answer back. ColorHost stands in for that procedure and
 * keeps the block it received in static state, which the fixture clears before each test. Tests
 * compare the recorded request with the arguments, and the caller's colour and space with the
 * answer, which may only be taken over when the status is 0.
 */
#include "shell/host_services/color_services.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A host colour services procedure: records the block it was given, answers with `status`
// after inverting the colour and naming result space 9.
struct ColorHost {
    static ColorServiceBlock seen;
    static int calls;
    static int16_t status;
    static int16_t Serve(ColorServiceBlock* block) {
        ++calls;
        // Copied before the block is changed, so `seen` holds the request as it was sent and not
        // the answer.
        seen = *block;
        // The colour is inverted whatever the status, so a failing call proves that the caller
        // discards the answer: the block has changed, the caller's colour must not.
        for (uint16_t& c : block->color.components)
            c = static_cast<uint16_t>(65535 - c);
        // No test passes 9 in, so finding it afterwards means it came from the answer.
        block->resultSpace = 9;
        return status;
    }
};
ColorServiceBlock ColorHost::seen;
int ColorHost::calls;
int16_t ColorHost::status;

class ColorServices : public ::testing::Test {
  protected:
    void SetUp() override {
        ColorHost::seen = ColorServiceBlock{};
        ColorHost::calls = 0;
        ColorHost::status = 0;
    }
    HostColor color{{0, 1000, 65535, 7}};
};

TEST_F(ColorServices, InitWritesTheDefaultsAndLeavesTheReservedBytes) {
    ColorServiceBlock block;
    // A non-zero fill separates fields that are written from bytes that are left alone:
    // `reserved10` must still read 0xAB, while the pointers must have become null.
    std::memset(&block, 0xAB, sizeof block);
    EXPECT_EQ(InitColorServiceBlock(&block), 0);
    EXPECT_EQ(block.size, 56);
    EXPECT_EQ(block.selector, 1);
    EXPECT_EQ(block.sourceSpace, 0);
    EXPECT_EQ(block.resultSpace, -1);
    for (uint8_t byte : block.reserved10)
        EXPECT_EQ(byte, 0xAB);
    EXPECT_EQ(block.reserved16, nullptr);
    EXPECT_EQ(block.reserved24, nullptr);
    EXPECT_EQ(block.reserved40, nullptr);
    EXPECT_EQ(block.parameter, nullptr);
    for (uint16_t c : block.color.components)
        EXPECT_EQ(c, 0);
    EXPECT_EQ(InitColorServiceBlock(nullptr), -1715);
}

struct ConvertCase {
    const char* name;
    bool withProcedure, withColor;
    int16_t hostStatus;
    int16_t status;
    bool changed;
};

class ConvertColorStatus : public ColorServices,
                           public ::testing::WithParamInterface<ConvertCase> {};

TEST_P(ConvertColorStatus, ColourChangesOnlyOnSuccess) {
    const ConvertCase& c = GetParam();
    ColorHost::status = c.hostStatus;
    const HostColor before = color;
    EXPECT_EQ(ConvertColor(c.withProcedure ? ColorHost::Serve : nullptr, 3, 5,
                           c.withColor ? &color : nullptr),
              c.status);
    // Component 1 starts at 1000, so a successful conversion leaves 65535 - 1000 = 64535.
    EXPECT_EQ(color.components[1], c.changed ? 65535 - before.components[1] : before.components[1]);
    EXPECT_EQ(ColorHost::calls, c.withProcedure && c.withColor ? 1 : 0);
}

// Any non-zero status keeps the old colour, the positive 5 as well as the negative -26. With both
// arguments missing the result is -30900, so the procedure is checked before the colour.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertColorStatus,
    ::testing::Values(ConvertCase{"Converted", true, true, 0, 0, true},
                      ConvertCase{"HostRefuses", true, true, -26, -26, false},
                      ConvertCase{"HostWarns", true, true, 5, 5, false},
                      ConvertCase{"NoProcedure", false, true, 0, -30900, false},
                      ConvertCase{"NoColor", true, false, 0, -1715, false},
                      ConvertCase{"NoProcedureNorColor", false, false, 0, -30900, false}),
    [](const ::testing::TestParamInfo<ConvertCase>& info) { return info.param.name; });

TEST_F(ColorServices, ConvertSendsAConversionRequest) {
    EXPECT_EQ(ConvertColor(ColorHost::Serve, 3, 5, &color), 0);
    const ColorServiceBlock& seen = ColorHost::seen;
    EXPECT_EQ(seen.size, 56);
    EXPECT_EQ(seen.selector, 1);
    EXPECT_EQ(seen.sourceSpace, 3);
    EXPECT_EQ(seen.resultSpace, 5);
    EXPECT_EQ(seen.parameter, nullptr);
    EXPECT_EQ(seen.color.components[1], 1000);
    EXPECT_EQ(color.components[0], 65535);
}

TEST_F(ColorServices, RequestSendsItsParameterAndTakesBackTheSpace) {
    // Only the address matters; it has to reach the host unchanged.
    int parameter = 0;
    int16_t space = 2;
    EXPECT_EQ(RequestColor(ColorHost::Serve, &parameter, &space, &color), 0);
    const ColorServiceBlock& seen = ColorHost::seen;
    EXPECT_EQ(seen.selector, 0);
    EXPECT_EQ(seen.parameter, &parameter);
    EXPECT_EQ(seen.sourceSpace, 2);
    // The result space goes out as the initial -1, because `space` supplies the source space and
    // receives the result space.
    EXPECT_EQ(seen.resultSpace, -1);
    EXPECT_EQ(seen.color.components[3], 7);
    EXPECT_EQ(space, 9);
    EXPECT_EQ(color.components[3], 65535 - 7);
}

TEST_F(ColorServices, RequestFailuresChangeNothing) {
    int16_t space = 2;
    ColorHost::status = -1;
    EXPECT_EQ(RequestColor(ColorHost::Serve, nullptr, &space, &color), -1);
    EXPECT_EQ(space, 2);
    EXPECT_EQ(color.components[3], 7);
    EXPECT_EQ(RequestColor(nullptr, nullptr, &space, &color), -30900);
    EXPECT_EQ(RequestColor(ColorHost::Serve, nullptr, nullptr, &color), -1715);
    EXPECT_EQ(RequestColor(ColorHost::Serve, nullptr, &space, nullptr), -1715);
    // Only the first request reached the host; the three with a missing argument were turned down
    // beforehand.
    EXPECT_EQ(ColorHost::calls, 1);
}

}  // namespace
