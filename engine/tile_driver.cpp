/*
 * Walks two images of equal size in step and hands each pair of matching row tiles to a callback.
 * DoMP checks the sizes, derives one geometry and runs RunStrip for each strip; RunStrip cuts both
 * strips into slices with the same count and index.
 */
#include "engine/tile_driver.h"

#include <stdexcept>

#include "engine/parallel_strips.h"
#include "engine/strip_geometry.h"

namespace {

void RunStrip(KeImage& source, KeImage& destination, TileFunction function, void* context,
              const StripGeometry& geometry, int32_t i) {
    const KeSize stripSize{source.Width(), geometry.stripRows};
    KeImage sourceStrip;
    sourceStrip.Strip(source, stripSize, i, geometry.strips, 0);
    KeImage destinationStrip;
    destinationStrip.Strip(destination, stripSize, i, geometry.strips, 0);
    const int32_t slices = SliceCount(sourceStrip.Height());
    const KeSize sliceSize{source.Width(), kSliceRows};
    // A 63-row strip gives 7 slices, the last with 3 rows. An exception from a view or the
    // function ends this loop, so the strip's later tiles are skipped.
    for (int32_t j = 0; j < slices; ++j) {
        KeImage sourceTile;
        sourceTile.Strip(sourceStrip, sliceSize, j, slices, 0);
        KeImage destinationTile;
        destinationTile.Strip(destinationStrip, sliceSize, j, slices, 0);
        function(&sourceTile, &destinationTile, context);
    }
}

}  // namespace

// The destination is cut with the source's geometry: of another size, its tiles would reach
// past its rows or miss some.
void DoMP(KeImage* source, KeImage* destination, TileFunction function, void* context) {
    if (destination->Width() != source->Width() || destination->Height() != source->Height()) {
        throw std::invalid_argument("tile driver: destination and source differ in size");
    }
    // For 250 rows this gives 4 strips of 63, 63, 63 and 61 rows; 199 rows stay in one strip.
    const StripGeometry geometry = StripsOf(source->Height());
    ForEachStrip(geometry.strips, [&](int32_t i) {
        RunStrip(*source, *destination, function, context, geometry, i);
    });
}
