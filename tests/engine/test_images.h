// Test images for the engine: synthetic photographic content, and moving pixels between KeImage
// and the reference model's planes.
#pragma once

#include <cstdint>

#include "image/KeImage.h"
#include "tests/engine/reference_model.h"

namespace testing_images {

// Smooth gradients, a few hard edges and some noise, in [0, 1], fixed by the seed.
reference::Image Synthetic(int32_t width, int32_t height, int32_t planes, uint32_t seed);

// A KeImage holding the planes (allocated here when empty), and the planes of a KeImage.
void Load(const reference::Image& from, KeImage& to);
reference::Image Read(const KeImage& image);

// The largest absolute difference between two images of one shape (NaN counts as infinite).
double MaxDifference(const reference::Image& a, const reference::Image& b);

// True when every sample of the two images has the same bits, within the width of each row.
bool SameBits(const KeImage& a, const KeImage& b);

}  // namespace testing_images
