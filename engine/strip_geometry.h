// How the exchange cuts an image into parallel strips of rows and each strip into slices.
#pragma once

#include <cstdint>

// Images of this many rows or more are cut into kMaxStrips strips, smaller ones into one.
constexpr int32_t kParallelRows = 200;
constexpr int32_t kMaxStrips = 4;
// Rows per slice: the scratch planes of a strip hold one slice.
constexpr int32_t kSliceRows = 10;

struct StripGeometry {
    int32_t strips;     // strip count
    int32_t stripRows;  // rows of every strip but the last, which takes the rest
};

// ceil(rows / parts) in integers, so that no part ever has more rows than the scratch holds.
inline int32_t RowsPerPart(int32_t rows, int32_t parts) {
    return static_cast<int32_t>((static_cast<int64_t>(rows) + parts - 1) / parts);
}

inline StripGeometry StripsOf(int32_t rows) {
    const int32_t strips = rows >= kParallelRows ? kMaxStrips : 1;
    return StripGeometry{strips, RowsPerPart(rows, strips)};
}

inline int32_t SliceCount(int32_t stripRows) {
    return RowsPerPart(stripRows, kSliceRows);
}

// Rows of strip s: stripRows, the last strip the rest.
inline int32_t StripHeight(int32_t rows, const StripGeometry& geometry, int32_t s) {
    return s < geometry.strips - 1 ? geometry.stripRows : rows - s * geometry.stripRows;
}

// A run of consecutive slices of one strip: the unit of work that Pre and Post share among all
// threads, taken dynamically. Runs are fixed by the geometry, so the result is the same for any
// thread count.
struct SliceRun {
    int32_t strip;
    int32_t firstSlice;
    int32_t slices;
};

constexpr int32_t kSlicesPerRun = 4;

inline int32_t RunsOfStrip(int32_t rows, const StripGeometry& geometry, int32_t s) {
    return RowsPerPart(SliceCount(StripHeight(rows, geometry, s)), kSlicesPerRun);
}

inline int32_t RunCount(int32_t rows, const StripGeometry& geometry) {
    int32_t runs = 0;
    for (int32_t s = 0; s < geometry.strips; ++s)
        runs += RunsOfStrip(rows, geometry, s);
    return runs;
}

// Run u of RunCount(rows, geometry), strip by strip.
inline SliceRun RunAt(int32_t rows, const StripGeometry& geometry, int32_t u) {
    int32_t s = 0;
    while (u >= RunsOfStrip(rows, geometry, s))
        u -= RunsOfStrip(rows, geometry, s++);
    const int32_t slices = SliceCount(StripHeight(rows, geometry, s));
    const int32_t first = u * kSlicesPerRun;
    return SliceRun{s, first, slices - first < kSlicesPerRun ? slices - first : kSlicesPerRun};
}
