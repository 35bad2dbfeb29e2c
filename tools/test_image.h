// The built-in synthetic test image, a drawn scene: smooth gradients, hard edges, fine texture and
// noise, the same for a given size and seed on every platform.
#pragma once

#include <cstdint>

#include "tools/host_image.h"

namespace host {

constexpr uint32_t kTestImageSeed = 20240531;

HostImage MakeTestImage(int32_t width, int32_t height, int32_t planes, int32_t depth,
                        uint32_t seed = kTestImageSeed);

}  // namespace host
