// Row addressing and the row loop of the kit's plane operations.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "kit/parallel.h"

namespace kit::detail {

using kit::kParallelSamples;

inline int64_t Samples(int32_t width, int32_t height) {
    return int64_t{width} * height;
}

// Row y of a plane whose rows are `step` bytes apart.
template <class T>
T* RowAt(T* plane, int32_t step, int32_t y) {
    using Byte = std::conditional_t<std::is_const_v<T>, const char, char>;
    return reinterpret_cast<T*>(reinterpret_cast<Byte*>(plane) + int64_t{step} * y);
}

// A sample of a host row, which need not be aligned to its type (the host picks the row bytes);
// compilers turn these copies into plain moves.
template <class T>
T LoadSample(const T* at) {
    T v;
    std::memcpy(&v, at, sizeof(T));
    return v;
}

template <class T>
void StoreSample(T* at, T v) {
    std::memcpy(at, &v, sizeof(T));
}

// Row y of each of three planes that share one step.
template <class T>
std::array<T*, 3> RowsAt(T* const planes[3], int32_t step, int32_t y) {
    return {RowAt(planes[0], step, y), RowAt(planes[1], step, y), RowAt(planes[2], step, y)};
}

// Calls row(y) for every row; rows are independent, so the result does not depend on how many
// threads share them. `samples` is the work of the whole region.
template <class RowFn>
void ForEachRow(int32_t rows, int64_t samples, const RowFn& row) {
    ParallelRows(rows, rows > 0 ? samples / rows : 0, row);
}

}  // namespace kit::detail
