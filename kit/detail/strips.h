// How the kit's filters split a region among threads: into a number of strips that depends on
// the region and on the processor count, never on the OpenMP thread count. A work buffer sized
// before the call therefore fits the call, and every strip is computed the same way whichever
// thread takes it.
#pragma once

#include <omp.h>

#include <algorithm>
#include <cstdint>

namespace kit::detail {

// Processors available to the process, read once.
inline int32_t ProcessorCount() {
    static const int32_t count = std::max(1, omp_get_num_procs());
    return count;
}

// Strips for an extent of `extent` rows or columns, each at least `minExtent` long (at least 1
// strip, at most one per processor). More strips, for free processors to take over the strips
// of held ones, cost more in halos and tile margins than they saved.
inline int32_t StripCount(int64_t extent, int64_t minExtent) {
    const int64_t byExtent = std::max<int64_t>(1, extent / std::max<int64_t>(1, minExtent));
    return static_cast<int32_t>(std::min<int64_t>(ProcessorCount(), byExtent));
}

// Rows [begin, end) of strip `index` of `count` over `extent` rows; the first strips take one
// row more when the split is uneven.
struct Span {
    int32_t begin;
    int32_t end;
};

inline Span StripSpan(int32_t index, int32_t count, int32_t extent) {
    const int32_t base = extent / count;
    const int32_t extra = extent % count;
    const int32_t begin = index * base + std::min(index, extra);
    return Span{begin, begin + base + (index < extra ? 1 : 0)};
}

}  // namespace kit::detail
