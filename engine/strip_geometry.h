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
