#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/contrast_pipeline.h"
#include "image/KeImage.h"
#include "kit/alloc.h"
#include "kit/status.h"
#include "tests/engine/failing_new.h"
#include "tests/engine/framed_image.h"
#include "tests/engine/plain_padded_core.h"
#include "tests/engine/reference_model.h"
#include "tests/engine/test_images.h"
#include "tests/engine/thread_count.h"

namespace {

using namespace testing_images;

// Float rounding of the pipeline against computations of the same values in another order.
constexpr double kTolerance = 2e-5;

struct Settings {
    ContrastMode mode = ContrastMode::PerChannel;
    int32_t radius = 2;
    bool halo = true;
    float shadows = 0, midtones = 0, highlights = 0;
};

ContrastPipeline Pipeline(KeImage& input, KeImage& output, const Settings& s) {
    ContrastPipeline p{};
    p.image = &input;
    p.outputTile = &output;
    p.mode = s.mode;
    p.radius = s.radius;
    p.intensity = 75;  // not read by the tiled run
    p.amount = 0.75f;
    p.halo = s.halo;
    p.shadows = s.shadows;
    p.midtones = s.midtones;
    p.highlights = s.highlights;
    return p;
}

void RunTiled(KeImage& input, KeImage& output, const Settings& s) {
    ContrastPipeline p = Pipeline(input, output, s);
    p.RunTiled();
}

constexpr int32_t kTileSide = 400;

// The padded core computed plainly over every tile of the grid of a one-plane image framed by
// `border`, each tile with its own margin, assembled into one plane of the image's size.
reference::Plane PlainTiles(const KeImage& framed, int32_t border, const Settings& s) {
    const KeImage inner = framed.Inset(border);
    reference::Plane result(inner.Width(), inner.Height());
    for (int32_t x = 0; x < inner.Width(); x += kTileSide)
        for (int32_t y = 0; y < inner.Height(); y += kTileSide) {
            const int32_t w = std::min(kTileSide, inner.Width() - x);
            const int32_t h = std::min(kTileSide, inner.Height() - y);
            const KeImage tile = inner.Roi(x, y, w, h).Inset(-border);
            const reference::Plane area = plain_padded_core::PaddedCore(tile, s.radius, s.halo);
            for (int32_t v = 0; v < h; ++v)
                for (int32_t u = 0; u < w; ++u)
                    result.at(x + u, y + v) = area.at(u, v);
        }
    return result;
}

// What a mode makes of an image before the tonal weighting, tile by tile from a frame of
// replicated edge pixels: the padded core of each plane, or of the luminance Y of YCgCo added
// to red, green and blue, or the input itself.
reference::Image Enhanced(const KeImage& input, const Settings& s) {
    const int32_t border = s.radius + 4;
    KeImage framed;
    framed_image::Frame(input, border, framed);
    const bool perPlane =
        input.PlaneCount() == 1 || s.mode == ContrastMode::PerChannel || s.mode == ContrastMode{0};
    reference::Image result = Read(input);
    if (perPlane) {
        for (int32_t c = 0; c < input.PlaneCount(); ++c)
            result[c] = PlainTiles(framed.Channel(c), border, s);
        return result;
    }
    if (s.mode != ContrastMode::Luminance) return result;
    KeImage y(framed.Width(), framed.Height(), 1);
    for (int32_t v = 0; v < framed.Height(); ++v)
        for (int32_t u = 0; u < framed.Width(); ++u)
            y.Pixel(0, u, v) = 0.25f * framed.Pixel(0, u, v) + 0.5f * framed.Pixel(1, u, v) +
                               0.25f * framed.Pixel(2, u, v);
    const reference::Plane enhancedY = PlainTiles(y, border, s);
    for (int32_t c = 0; c < 3; ++c)
        for (int32_t v = 0; v < input.Height(); ++v)
            for (int32_t u = 0; u < input.Width(); ++u)
                result[c].at(u, v) += enhancedY.at(u, v) - y.Pixel(0, u + border, v + border);
    return result;
}

struct GridCase {
    int32_t width, height;
};

class TileGrid : public ::testing::TestWithParam<GridCase> {};

// Each tile is enhanced on its own with its margin from the replicated frame, and differs from
// one tile over the whole image where the grid cuts.
TEST_P(TileGrid, EnhancesEachTileWithItsMargin) {
    const GridCase& g = GetParam();
    const Settings s;
    KeImage input, output(g.width, g.height, 1);
    Load(Synthetic(g.width, g.height, 1, 41), input);
    RunTiled(input, output, s);
    EXPECT_LT(MaxDifference(Read(output), Enhanced(input, s)), kTolerance);

    if (g.width > kTileSide || g.height > kTileSide) {
        KeImage framed;
        framed_image::Frame(input, s.radius + 4, framed);
        const reference::Plane whole = plain_padded_core::PaddedCore(framed, s.radius, s.halo);
        EXPECT_GT(MaxDifference(Read(output), {whole}), 10 * kTolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TileGrid,
                         ::testing::Values(GridCase{400, 400}, GridCase{401, 24}, GridCase{19, 401},
                                           GridCase{37, 29}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

struct ModeCase {
    std::string name;
    int32_t planes;
    Settings settings;
};

Settings With(ContrastMode mode, float shadows = 0, float midtones = 0, float highlights = 0) {
    Settings s;
    s.mode = mode;
    s.shadows = shadows;
    s.midtones = midtones;
    s.highlights = highlights;
    return s;
}

class TiledModes : public ::testing::TestWithParam<ModeCase> {};

// Every mode ends with the tonal weighting, against the source's luminance; a one-plane image
// is enhanced plane by plane whatever the mode; pass-through keeps the input. Four tiles, so
// every mode crosses both seams of the grid.
TEST_P(TiledModes, MatchTheModeAndTheTonalWeighting) {
    const ModeCase& m = GetParam();
    const Settings& s = m.settings;
    const reference::Image source = Synthetic(404, 403, m.planes, 43);
    KeImage input, output(404, 403, m.planes);
    Load(source, input);
    RunTiled(input, output, s);

    reference::Image expected = Enhanced(input, s);
    if (s.shadows != 0 || s.midtones != 0 || s.highlights != 0) {
        expected = reference::TonalMask(Read(input), expected, 1 - 0.01 * s.shadows,
                                        1 - 0.01 * s.midtones, 1 - 0.01 * s.highlights);
    }
    EXPECT_LT(MaxDifference(Read(output), expected), kTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TiledModes,
    ::testing::Values(ModeCase{"PerChannel", 3, With(ContrastMode::PerChannel)},
                      ModeCase{"PerChannelTonal", 3, With(ContrastMode::PerChannel, 60, 0, 30)},
                      ModeCase{"ModeZeroTonal", 3, With(ContrastMode{0}, 0, 40)},
                      ModeCase{"Luminance", 3, With(ContrastMode::Luminance)},
                      ModeCase{"LuminanceTonal", 3, With(ContrastMode::Luminance, 100, -20, 150)},
                      ModeCase{"PassThrough", 3, With(ContrastMode::PassThrough)},
                      ModeCase{"PassThroughTonal", 3, With(ContrastMode::PassThrough, 50, 50, 50)},
                      ModeCase{"UnknownMode", 3, With(ContrastMode{7})},
                      ModeCase{"OnePlanePerChannel", 1, With(ContrastMode::PerChannel, 0, 0, 80)},
                      ModeCase{"OnePlaneLuminance", 1, With(ContrastMode::Luminance, 30)},
                      ModeCase{"OnePlanePassThrough", 1, With(ContrastMode::PassThrough)},
                      ModeCase{"OnePlaneUnknownMode", 1, With(ContrastMode{7}, 0, 25)}),
    [](const auto& info) { return info.param.name; });

// Pass-through writes the input into the separate output exactly.
TEST(TiledPipeline, PassThroughCopiesTheInput) {
    KeImage input, output(401, 12, 3);
    Load(Synthetic(401, 12, 3, 47), input);
    RunTiled(input, output, With(ContrastMode::PassThrough));
    EXPECT_TRUE(SameBits(output, input));
}

// The tile views die with their tile: afterwards, also after a failure, neither field names
// an image.
TEST(TiledPipeline, LeavesNoViewInTheRecord) {
    KeImage input, output(30, 20, 3);
    Load(Synthetic(30, 20, 3, 53), input);
    ContrastPipeline p = Pipeline(input, output, With(ContrastMode::Luminance, 10));
    p.RunTiled();
    EXPECT_EQ(p.image, nullptr);
    EXPECT_EQ(p.outputTile, nullptr);
    EXPECT_EQ(p.border, 6);

    p = Pipeline(input, output, With(ContrastMode::Luminance, 10));
    kit::FailAllocation(2);  // the frame copy is had, its first tile's work is not
    EXPECT_THROW(p.RunTiled(), NO_MEMORY_ERROR);
    kit::FailAllocation(0);
    EXPECT_EQ(p.image, nullptr);
    EXPECT_EQ(p.outputTile, nullptr);
}

struct RefusedCase {
    std::string name;
    int32_t radius, inputPlanes, outputPlanes, outputWidth;
    bool ippStatus;
};

class TiledRefused : public ::testing::TestWithParam<RefusedCase> {};

// Refused before anything is allocated or written, the record as it was.
TEST_P(TiledRefused, BeforeAnythingIsTouched) {
    const RefusedCase& c = GetParam();
    KeImage input(20, 10, c.inputPlanes), output(c.outputWidth, 10, c.outputPlanes);
    for (int32_t p = 0; p < c.outputPlanes; ++p)
        output.Pixel(p, 3, 4) = 0.25f;
    Settings s;
    s.radius = c.radius;
    ContrastPipeline p = Pipeline(input, output, s);
    const int64_t made = kit::AllocationsMade();
    if (c.ippStatus) {
        EXPECT_THROW(p.RunTiled(), IppStatus);
    } else {
        EXPECT_THROW(p.RunTiled(), std::invalid_argument);
    }
    EXPECT_EQ(kit::AllocationsMade(), made);
    EXPECT_EQ(p.image, &input);
    EXPECT_EQ(p.outputTile, &output);
    for (int32_t q = 0; q < c.outputPlanes; ++q)
        EXPECT_EQ(output.Pixel(q, 3, 4), 0.25f);
}

INSTANTIATE_TEST_SUITE_P(Cases, TiledRefused,
                         ::testing::Values(RefusedCase{"RadiusZero", 0, 3, 3, 20, true},
                                           RefusedCase{"RadiusNegative", -2, 1, 1, 20, true},
                                           RefusedCase{"RadiusWithoutMask", 40000, 1, 1, 20, true},
                                           RefusedCase{"TwoPlanes", 2, 2, 2, 20, false},
                                           RefusedCase{"FourPlanes", 2, 4, 4, 20, false},
                                           RefusedCase{"OutputPlanes", 2, 3, 1, 20, false},
                                           RefusedCase{"OutputWidth", 2, 3, 3, 19, false}),
                         [](const auto& info) { return info.param.name; });

struct TilePairCase {
    std::string name;
    int32_t imageSide, outputSide, radius, border;
    ContrastMode mode;
};

class TilePairRefused : public ::testing::TestWithParam<TilePairCase> {};

// A direct call with a tile pair whose frame is not the record's radius + 4 (a record left at
// zero, a frame of another width, an image that is not the output tile with that frame) would
// be read beyond its planes or leave the output unwritten: refused before anything is read.
TEST_P(TilePairRefused, BeforeAnythingIsRead) {
    const TilePairCase& c = GetParam();
    KeImage input(c.imageSide, c.imageSide, 1), output(c.outputSide, c.outputSide, 1);
    output.Pixel(0, 3, 4) = 0.25f;
    Settings s;
    s.mode = c.mode;
    s.radius = c.radius;
    ContrastPipeline p = Pipeline(input, output, s);
    p.border = c.border;
    const int64_t made = kit::AllocationsMade();
    EXPECT_THROW(p.ProcessTile(), std::invalid_argument);
    EXPECT_EQ(kit::AllocationsMade(), made);
    EXPECT_EQ(output.Pixel(0, 3, 4), 0.25f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TilePairRefused,
    ::testing::Values(TilePairCase{"RecordAtZero", 99, 99, 1, 0, ContrastMode::PerChannel},
                      TilePairCase{"RecordAtZeroRadius2", 20, 20, 2, 0, ContrastMode::PerChannel},
                      TilePairCase{"FrameOfRadius", 24, 20, 2, 2, ContrastMode::PerChannel},
                      TilePairCase{"FrameTooWide", 34, 20, 2, 7, ContrastMode::PassThrough},
                      TilePairCase{"ImageWithoutTheFrame", 20, 20, 2, 6, ContrastMode::PerChannel},
                      TilePairCase{"ImageTooLarge", 33, 20, 2, 6, ContrastMode::PassThrough}),
    [](const auto& info) { return info.param.name; });

// The bordered tile as the run cuts it, handed over directly, gives the run's result.
TEST(TiledPipeline, ProcessTileOfAFramedTileGivesTheRunsResult) {
    KeImage input, whole(23, 17, 3), tile(23, 17, 3);
    Load(Synthetic(23, 17, 3, 79), input);
    const Settings s = With(ContrastMode::Luminance, 30);
    RunTiled(input, whole, s);
    KeImage framed;
    framed_image::Frame(input, s.radius + 4, framed);
    ContrastPipeline p = Pipeline(framed, tile, s);
    p.border = s.radius + 4;
    p.ProcessTile();
    EXPECT_TRUE(SameBits(tile, whole));
}

// The tiled run opens no parallel region of its own; the operations it calls give the same
// bits on any number of threads.
TEST(TiledPipeline, GivesTheSameBitsOnAnyNumberOfThreads) {
    KeImage input;
    Load(Synthetic(401, 30, 3, 59), input);
    const Settings s = With(ContrastMode::Luminance, 20, 0, 40);
    KeImage one(401, 30, 3), several(401, 30, 3);
    {
        const ThreadCount threads(1);
        RunTiled(input, one, s);
    }
    {
        const ThreadCount threads(4);
        RunTiled(input, several, s);
    }
    EXPECT_TRUE(SameBits(one, several));
}

// Every kit allocation of a two-tile run failing in turn: NO_MEMORY_ERROR, nothing held, and
// the tiles finished before the failure stay written.
TEST(TiledPipeline, AllocationFailuresLeaveTheRunAndNothingBehind) {
    KeImage input;
    Load(Synthetic(401, 16, 3, 61), input);
    const Settings s = With(ContrastMode::Luminance, 10, 20, 30);
    KeImage full(401, 16, 3);
    const int64_t before = kit::AllocationsMade();
    RunTiled(input, full, s);
    const int64_t made = kit::AllocationsMade() - before;
    for (int64_t n = 1; n <= made; ++n) {
        KeImage output(401, 16, 3);
        const int64_t live = kit::LiveAllocations();
        kit::FailAllocation(n);
        EXPECT_THROW(RunTiled(input, output, s), NO_MEMORY_ERROR) << n << " of " << made;
        kit::FailAllocation(0);
        EXPECT_EQ(kit::LiveAllocations(), live) << n;
        if (n == made) {
            EXPECT_TRUE(SameBits(output.Roi(0, 0, 400, 16), full.Roi(0, 0, 400, 16)));
        }
    }
}

// A heap array (a view, the mask) that cannot be had ends the run as the standard allocation
// failure or NO_MEMORY_ERROR, with nothing held.
TEST(TiledPipeline, HeapFailuresLeaveTheRunAndNothingBehind) {
    KeImage input;
    Load(Synthetic(30, 12, 3, 67), input);
    const Settings s = With(ContrastMode::Luminance, 10);
    KeImage output(30, 12, 3);
    const int64_t before = failing_new::Calls();
    RunTiled(input, output, s);
    const int64_t made = failing_new::Calls() - before;
    for (int64_t n = 1; n <= made; ++n) {
        const int64_t live = kit::LiveAllocations();
        failing_new::FailAt(n);
        bool failed = false;
        try {
            RunTiled(input, output, s);
        } catch (const std::bad_alloc&) {
            failed = true;
        } catch (NO_MEMORY_ERROR) {
            failed = true;
        }
        failing_new::FailAt(0);
        EXPECT_TRUE(failed) << n << " of " << made;
        EXPECT_EQ(kit::LiveAllocations(), live) << n;
    }
}

}  // namespace
