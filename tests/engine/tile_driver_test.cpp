#include "engine/tile_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "tests/engine/failing_new.h"
#include "tests/engine/thread_count.h"

namespace {

// Row of the first sample of a tile within an image whose plane 0 starts at `origin`.
int32_t RowOf(const KeImage& tile, const float* origin) {
    return static_cast<int32_t>((tile.Plane0() - origin) / tile.RowFloats());
}

struct Tile {
    int32_t row, rows;
    bool operator<(const Tile& o) const { return row < o.row; }
    bool operator==(const Tile& o) const { return row == o.row && rows == o.rows; }
};

// What the tile function saw: every source tile, and any pair that did not match.
struct Record {
    const KeImage* source;
    const KeImage* destination;
    std::mutex lock;
    std::vector<Tile> tiles;
    std::vector<std::string> mismatches;
};

void RecordTile(KeImage* source, KeImage* destination, void* context) {
    Record& record = *static_cast<Record*>(context);
    const Tile tile{RowOf(*source, record.source->Plane0()), source->Height()};
    const Tile other{RowOf(*destination, record.destination->Plane0()), destination->Height()};
    const std::lock_guard<std::mutex> hold(record.lock);
    record.tiles.push_back(tile);
    if (!(tile == other) || source->Width() != destination->Width() ||
        source->PlaneCount() != record.source->PlaneCount()) {
        record.mismatches.push_back("tile at row " + std::to_string(tile.row));
    }
}

// The tiles the exchange's geometry gives: strips, each cut into slices of 10 rows.
std::vector<Tile> ExpectedTiles(const std::vector<int32_t>& stripRows) {
    std::vector<Tile> tiles;
    int32_t row = 0;
    for (int32_t rows : stripRows) {
        for (int32_t done = 0; done < rows; done += 10)
            tiles.push_back(Tile{row + done, std::min(10, rows - done)});
        row += rows;
    }
    return tiles;
}

struct GeometryCase {
    int32_t rows;
    std::vector<int32_t> strips;
    size_t tiles;
};

class TileGeometry : public ::testing::TestWithParam<std::tuple<GeometryCase, int32_t>> {};

// Every tile is passed once, as a pair of equal size starting at the same row of both images,
// whatever the number of threads.
TEST_P(TileGeometry, EveryTileOnceAsAMatchingPair) {
    const GeometryCase& gc = std::get<0>(GetParam());
    const ThreadCount threads(std::get<1>(GetParam()));
    KeImage source(13, gc.rows, 3);
    KeImage destination(13, gc.rows, 3);
    Record record{&source, &destination, {}, {}, {}};

    DoMP(&source, &destination, RecordTile, &record);

    std::sort(record.tiles.begin(), record.tiles.end());
    EXPECT_EQ(record.tiles.size(), gc.tiles);
    EXPECT_EQ(record.tiles, ExpectedTiles(gc.strips));
    EXPECT_TRUE(record.mismatches.empty()) << record.mismatches.front();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TileGeometry,
    ::testing::Combine(::testing::Values(GeometryCase{199, {199}, 20},
                                         GeometryCase{200, {50, 50, 50, 50}, 20},
                                         GeometryCase{201, {51, 51, 51, 48}, 23},
                                         GeometryCase{7, {7}, 1}),
                       ::testing::Values(1, 4)),
    [](const auto& info) {
        return "rows" + std::to_string(std::get<0>(info.param).rows) + "_threads" +
               std::to_string(std::get<1>(info.param));
    });

void CountTile(KeImage*, KeImage*, void* context) {
    static_cast<std::atomic<int32_t>*>(context)->fetch_add(1);
}

TEST(TileDriver, NoRowsNoCalls) {
    float buffer[4] = {};
    KeImage source(buffer, KeSize{4, 0}, 1);
    KeImage destination(buffer, KeSize{4, 0}, 1);
    std::atomic<int32_t> calls{0};
    DoMP(&source, &destination, CountTile, &calls);
    EXPECT_EQ(calls.load(), 0);
}

TEST(TileDriver, RefusesADestinationOfAnotherSize) {
    KeImage source(8, 30, 1);
    KeImage shorter(8, 29, 1);
    KeImage narrower(7, 30, 1);
    std::atomic<int32_t> calls{0};
    EXPECT_THROW(DoMP(&source, &shorter, CountTile, &calls), std::invalid_argument);
    EXPECT_THROW(DoMP(&source, &narrower, CountTile, &calls), std::invalid_argument);
    EXPECT_EQ(calls.load(), 0);
}

// Copies plane 0 of the source tile into the destination tile, then fails on the tile that
// starts at the row the context names: the other strips still run to their end.
struct FailingCopy {
    const KeImage* source;
    int32_t failingRow;
    bool badAlloc;
};

void CopyThenFail(KeImage* source, KeImage* destination, void* context) {
    const FailingCopy& copy = *static_cast<FailingCopy*>(context);
    const int32_t row = RowOf(*source, copy.source->Plane0());
    if (row == copy.failingRow) {
        if (copy.badAlloc) throw std::bad_alloc();
        throw std::runtime_error("tile at row " + std::to_string(row));
    }
    for (int32_t y = 0; y < source->Height(); ++y)
        for (int32_t x = 0; x < source->Width(); ++x)
            destination->Pixel(0, x, y) = source->Pixel(0, x, y);
}

class TileFailure : public ::testing::TestWithParam<int32_t> {};

// 201 rows: strips start at rows 0, 51, 102 and 153. A failure at row 112 (strip 2) stops that
// strip; strips 0, 1 and 3 are copied whole, and the exception comes out after the region.
TEST_P(TileFailure, LeavesTheRegionOnlyAfterEveryStripHasRun) {
    const ThreadCount threads(GetParam());
    KeImage source(5, 201, 1);
    KeImage destination(5, 201, 1);
    for (int32_t y = 0; y < 201; ++y)
        for (int32_t x = 0; x < 5; ++x) {
            source.Pixel(0, x, y) = static_cast<float>(y);
            destination.Pixel(0, x, y) = -1.0f;
        }
    FailingCopy copy{&source, 112, false};
    EXPECT_THROW(DoMP(&source, &destination, CopyThenFail, &copy), std::runtime_error);
    copy.badAlloc = true;
    EXPECT_THROW(DoMP(&source, &destination, CopyThenFail, &copy), NO_MEMORY_ERROR);

    for (int32_t y = 0; y < 201; ++y) {
        const bool failedStrip = y >= 112 && y < 153;
        const bool copiedInStrip2 = y >= 102 && y < 112;
        const float expected = failedStrip ? -1.0f : static_cast<float>(y);
        EXPECT_EQ(destination.Pixel(0, 4, y), expected)
            << "row " << y << (copiedInStrip2 ? " (before the failure)" : "");
    }
}

// The first failure in strip order comes out, whichever thread met it first.
TEST_P(TileFailure, TheLowestFailingStripIsReported) {
    const ThreadCount threads(GetParam());
    KeImage source(3, 240, 1);
    KeImage destination(3, 240, 1);
    struct Context {
        const KeImage* source;
    } context{&source};
    const TileFunction failEverywhere = [](KeImage* tile, KeImage*, void* c) {
        const int32_t row = RowOf(*tile, static_cast<Context*>(c)->source->Plane0());
        throw std::runtime_error(std::to_string(row));
    };
    try {
        DoMP(&source, &destination, failEverywhere, &context);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "0");
    }
}

// A view array the driver cannot get is reported as NO_MEMORY_ERROR, whichever it is.
TEST_P(TileFailure, AViewArrayThatIsNotThereIsReportedAsNoMemory) {
    const ThreadCount threads(GetParam());
    KeImage source(4, 201, 2);
    KeImage destination(4, 201, 2);
    std::atomic<int32_t> calls{0};
    const int64_t before = failing_new::Calls();
    DoMP(&source, &destination, CountTile, &calls);
    const int64_t made = failing_new::Calls() - before;
    ASSERT_GT(made, 0);
    for (int64_t n = 1; n <= made; ++n) {
        failing_new::FailAt(n);
        EXPECT_THROW(DoMP(&source, &destination, CountTile, &calls), NO_MEMORY_ERROR) << n;
        failing_new::FailAt(0);
    }
}

INSTANTIATE_TEST_SUITE_P(Threads, TileFailure, ::testing::Values(1, 4),
                         [](const auto& info) { return "threads" + std::to_string(info.param); });

}  // namespace
