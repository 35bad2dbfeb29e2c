// The processing modes: per-channel or luminance enhancement of one image in place.
#pragma once

#include <cstdint>

class KeImage;

// Selects the processing. The value 0 also takes the per-channel path.
enum class ContrastMode : int32_t {
    Luminance = 1,
    PassThrough = 5,
    PerChannel = 12,
};

// The settings and images of one run: a plain record that its user fills field by field. It owns
// nothing.
struct ContrastPipeline {
    // Processes `image` in place by `mode`; any mode other than per channel (or 0) and luminance
    // leaves it as it is. Throws NO_MEMORY_ERROR, IppStatus or std::bad_alloc.
    void Run();

    KeImage* image;
    KeImage* outputTile;  // the tiled run's output; Run does not read it
    ContrastMode mode;
    int32_t radius;
    int32_t intensity;
    float shadows;
    float midtones;
    float highlights;
    float amount;  // (float) intensity * 0.01
    bool halo;
    int32_t border;  // the tiled run's frame, radius + 4; Run does not read it
};
