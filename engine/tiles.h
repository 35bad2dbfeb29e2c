// Per-depth callbacks of the host exchange: scratch allocators and the conversion of one slice
// between the host's interleaved rows and the slice's float planes.
#pragma once

#include <cstdint>

#include "image/KeImage.h"

// The three scratch planes of a strip, of the host's sample type, passed by value.
template <class T>
struct TilePlanes {
    T* plane[3];
};

// A single-channel plane from the kit's allocator; its row step in bytes goes to *step. Null
// when the kit cannot allocate.
uint8_t* AllocTemp8(int32_t width, int32_t height, int32_t* step);
uint16_t* AllocTemp16(int32_t width, int32_t height, int32_t* step);
float* AllocTemp32(int32_t width, int32_t height, int32_t* step);

// Fill the slice from the host rows at `host`: one sample per pixel for a one-plane slice,
// three interleaved samples (planes 0, 1, 2) otherwise. 8 and 16 bits go through the scratch
// planes; float is split straight into the slice and read within the engine's bound
// (BoundSamples).
void ImportTile8(KeImage& slice, TilePlanes<uint8_t> scratch, const int32_t* scratchSteps,
                 const uint8_t* host, int32_t rowBytes);
void ImportTile16(KeImage& slice, TilePlanes<uint16_t> scratch, const int32_t* scratchSteps,
                  const uint8_t* host, int32_t rowBytes);
void ImportTile32(KeImage& slice, TilePlanes<float> scratch, const int32_t* scratchSteps,
                  const uint8_t* host, int32_t rowBytes);

// Write the slice into the host rows at `host`, rounding toward zero and saturating for 8 and
// 16 bits; float is copied unchanged.
void ExportTile8(const KeImage& slice, TilePlanes<uint8_t> scratch, const int32_t* scratchSteps,
                 uint8_t* host, int32_t rowBytes);
void ExportTile16(const KeImage& slice, TilePlanes<uint16_t> scratch, const int32_t* scratchSteps,
                  uint8_t* host, int32_t rowBytes);
void ExportTile32(const KeImage& slice, TilePlanes<float> scratch, const int32_t* scratchSteps,
                  uint8_t* host, int32_t rowBytes);
