/*
 * Converts one slice between the host's interleaved rows and the slice's float planes. One
 * template serves each direction, and the entry points per depth only pick its sample type through
 * the type of the scratch planes, so the caller must choose the entry point that matches the
 * host's depth. Integer colour import splits the channels first and converts afterwards; export
 * runs the two steps in reverse. The scratch planes carry data between those two steps only, so
 * the next slice can overwrite them.
 */
#include "engine/tiles.h"

#include <type_traits>

#include "engine/conversions.h"
#include "engine/sample_bound.h"
#include "kit/alloc.h"

namespace {

// Shared by the one-plane and three-plane exports, so grey and colour samples round alike: a
// scaled 254.9 is stored as 254, not 255.
constexpr kit::RoundMode kExportRounding = kit::RoundMode::TowardZero;

template <class T>
void ImportTile(KeImage& slice, TilePlanes<T> scratch, const int32_t* scratchSteps,
                const uint8_t* host, int32_t rowBytes) {
    // The host address must be aligned for T. The step stays in bytes although the pointer is
    // typed.
    const T* rows = reinterpret_cast<const T*>(host);
    const KeSize size = slice.Size();
    if (slice.PlaneCount() == 1) {
        ConvertPlane(rows, rowBytes, slice.Plane0(), slice.Step(0), size);
    } else if constexpr (std::is_same_v<T, float>) {
        float* const planes[3] = {slice.Plane(0), slice.Plane(1), slice.Plane(2)};
        SplitChannels(rows, rowBytes, planes, slice.Step(0), size);
    } else {
        // Step 0 stands for all three scratch planes here, while the loop below reads each plane's
        // own step, so the three steps must be equal.
        SplitChannels(rows, rowBytes, scratch.plane, scratchSteps[0], size);
        for (int32_t k = 0; k < 3; ++k) {
            ConvertPlane(scratch.plane[k], scratchSteps[k], slice.Plane(k), slice.Step(k), size);
        }
    }
}

template <class T>
void ExportTile(const KeImage& slice, TilePlanes<T> scratch, const int32_t* scratchSteps,
                uint8_t* host, int32_t rowBytes) {
    T* rows = reinterpret_cast<T*>(host);
    const KeSize size = slice.Size();
    if (slice.PlaneCount() == 1) {
        ConvertPlane(slice.Plane0(), slice.Step(0), rows, rowBytes, size, kExportRounding);
    } else if constexpr (std::is_same_v<T, float>) {
        const float* const planes[3] = {slice.Plane(0), slice.Plane(1), slice.Plane(2)};
        MergeChannels(planes, slice.Step(0), rows, rowBytes, size);
    } else {
        // All three planes are converted before the merge, which only interleaves samples already
        // of the host's type.
        for (int32_t k = 0; k < 3; ++k) {
            ConvertPlane(slice.Plane(k), slice.Step(k), scratch.plane[k], scratchSteps[k], size,
                         kExportRounding);
        }
        const T* const planes[3] = {scratch.plane[0], scratch.plane[1], scratch.plane[2]};
        MergeChannels(planes, scratchSteps[0], rows, rowBytes, size);
    }
}

}  // namespace

uint8_t* AllocTemp8(int32_t width, int32_t height, int32_t* step) {
    return kit::AllocU8(width, height, step);
}

uint16_t* AllocTemp16(int32_t width, int32_t height, int32_t* step) {
    return kit::AllocU16(width, height, step);
}

float* AllocTemp32(int32_t width, int32_t height, int32_t* step) {
    return kit::AllocF32(width, height, step);
}

void ImportTile8(KeImage& slice, TilePlanes<uint8_t> scratch, const int32_t* scratchSteps,
                 const uint8_t* host, int32_t rowBytes) {
    ImportTile(slice, scratch, scratchSteps, host, rowBytes);
}

void ImportTile16(KeImage& slice, TilePlanes<uint16_t> scratch, const int32_t* scratchSteps,
                  const uint8_t* host, int32_t rowBytes) {
    ImportTile(slice, scratch, scratchSteps, host, rowBytes);
}

void ImportTile32(KeImage& slice, TilePlanes<float> scratch, const int32_t* scratchSteps,
                  const uint8_t* host, int32_t rowBytes) {
    ImportTile(slice, scratch, scratchSteps, host, rowBytes);
    // Runs after the split, on the slice itself, so it covers one and three planes alike; integer
    // samples cannot hold NaN or infinity and need no such pass.
    BoundSamples(slice);
}

void ExportTile8(const KeImage& slice, TilePlanes<uint8_t> scratch, const int32_t* scratchSteps,
                 uint8_t* host, int32_t rowBytes) {
    ExportTile(slice, scratch, scratchSteps, host, rowBytes);
}

void ExportTile16(const KeImage& slice, TilePlanes<uint16_t> scratch, const int32_t* scratchSteps,
                  uint8_t* host, int32_t rowBytes) {
    ExportTile(slice, scratch, scratchSteps, host, rowBytes);
}

void ExportTile32(const KeImage& slice, TilePlanes<float> scratch, const int32_t* scratchSteps,
                  uint8_t* host, int32_t rowBytes) {
    // The scratch arguments go unread for float, so no bound or rounding through them alters a
    // colour sample.
    ExportTile(slice, scratch, scratchSteps, host, rowBytes);
}
