// The processing modes: per-channel or luminance enhancement of one image in place, and the tiled
// variant that enhances an image into a separate one.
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

    // Enhances `image` into `outputTile` (allocated by the caller: one size, both of 1 or 3
    // planes) in tiles of 400 x 400 pixels, each with a margin of radius + 4 pixels from a copy
    // of the image with a replicated frame. Luminance mode works in YCgCo; nothing is blended by
    // the intensity; the tonal weighting applies in every mode. Sets `border`; afterwards, also
    // after a failure, `image` and `outputTile` are null. Throws IppStatus for a radius the
    // core refuses (below 1, or without a mask) and std::invalid_argument for images it cannot
    // pair, before anything is allocated; NO_MEMORY_ERROR, IppStatus or std::bad_alloc from the
    // work, leaving the tiles before the failure written.
    void RunTiled();

    // Writes `outputTile` from the bordered input tile `image` (a frame of `border` pixels
    // around an area of the output tile's size) by the settings. Throws std::invalid_argument
    // before anything is read when `border` is not radius + 4 or the tiles do not pair;
    // otherwise throws as RunTiled.
    void ProcessTile();

    KeImage* image;       // Run: the image; a tiled run: the input, then each bordered tile
    KeImage* outputTile;  // a tiled run: the output, then each output tile; Run does not read it
    ContrastMode mode;
    int32_t radius;
    int32_t intensity;
    float shadows;
    float midtones;
    float highlights;
    float amount;  // (float) intensity * 0.01
    bool halo;
    int32_t border;  // set by a tiled run: its tiles' margin, radius + 4; Run does not read it
};
