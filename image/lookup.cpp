// Look-up tables: the kit's cubic interpolation through level/value pairs, and a direct table.
#include <cstring>

#include "image/KeImage.h"
#include "kit/lut.h"

void KeImage::LutCubicOf(const KeImage& src, const float* levels, const float* values, int32_t n) {
    kit::LutCubic(src.planes[0], src.steps[0], planes[0], steps[0], Size(), levels, values, n);
}

namespace {

// The table index of a scaled sample, truncated toward zero. Samples outside [0, 1] before
// scaling (and NaN) would index outside the table; they are held to its ends.
int32_t TableIndex(float scaled, int32_t n) {
    if (!(scaled >= 0.0f)) return 0;
    if (scaled >= static_cast<float>(n - 1)) return n - 1;
    return static_cast<int32_t>(scaled);
}

}  // namespace

// Every plane is scaled so that [0, 1] maps to [0, n - 0.001]; then each sample of plane 0 is
// replaced by its table entry, whose 32 bits are copied unchanged. The other planes keep the
// scaled values. An empty table has no entry to look up and changes nothing.
void KeImage::TableLookup(const float* table, int32_t n) {
    if (n < 1) return;
    MulC(static_cast<float>(static_cast<double>(n) - 0.001));
    for (int32_t y = 0; y < height; ++y) {
        float* row = planes[0] + static_cast<int64_t>(y) * RowFloats();
        for (int32_t x = 0; x < width; ++x) {
            std::memcpy(&row[x], &table[TableIndex(row[x], n)], sizeof(float));
        }
    }
}
