// What the host exchange knows of each host sample type: its scratch allocator, its conversion
// callbacks and its float scale; the scratch planes a conversion of three channels goes through;
// and the choice of the sample type by depth code.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "engine/host_image_desc.h"
#include "engine/tiles.h"
#include "image/no_memory_error.h"
#include "kit/alloc.h"

template <auto allocFn, auto importFn, auto exportFn, int32_t range>
struct DepthOps {
    static constexpr auto alloc = allocFn;
    static constexpr auto import = importFn;
    static constexpr auto exportTile = exportFn;
    static constexpr float scale = static_cast<float>(range);  // host range of 1.0
};

template <class T>
struct Depth;
template <>
struct Depth<uint8_t> : DepthOps<AllocTemp8, ImportTile8, ExportTile8, 255> {};
template <>
struct Depth<uint16_t> : DepthOps<AllocTemp16, ImportTile16, ExportTile16, 32768> {};
// Float samples are exchanged unscaled.
template <>
struct Depth<float> : DepthOps<AllocTemp32, ImportTile32, ExportTile32, 1> {};

// Three planes of the host's sample type, released when the object goes. Empty until
// allocated: a conversion that needs no scratch passes them unused.
template <class T>
class ScratchPlanes {
  public:
    ScratchPlanes() = default;
    ScratchPlanes(int32_t width, int32_t height) { Allocate(width, height); }
    ~ScratchPlanes() { Release(); }
    ScratchPlanes(const ScratchPlanes&) = delete;
    ScratchPlanes& operator=(const ScratchPlanes&) = delete;

    // Throws NO_MEMORY_ERROR, holding nothing, when a plane cannot be had.
    void Allocate(int32_t width, int32_t height) {
        for (int32_t k = 0; k < 3; ++k) {
            planes.plane[k] = Depth<T>::alloc(width, height, &steps[k]);
        }
        if (!planes.plane[0] || !planes.plane[1] || !planes.plane[2]) {
            Release();
            throw NO_MEMORY_ERROR();
        }
    }

    TilePlanes<T> planes{};
    int32_t steps[3] = {};

  private:
    void Release() {
        for (T*& plane : planes.plane) {
            kit::Free(plane);
            plane = nullptr;
        }
    }
};

// Refuses what the exchange has no conversion for, before any sample is touched: depth codes
// other than 0, 1 and 2, and plane counts other than 1 and 3.
inline void CheckExchange(int32_t planeCount, int32_t depthCode) {
    if (depthCode != Depth8 && depthCode != Depth16 && depthCode != Depth32) {
        throw std::invalid_argument("host exchange: unknown depth code");
    }
    if (planeCount != 1 && planeCount != 3) {
        throw std::invalid_argument("host exchange: images of 1 or 3 planes only");
    }
}

// Bytes from the first host row to row `row`; may exceed 2^31.
inline int64_t HostRowOffset(int64_t row, int32_t rowBytes) {
    return row * rowBytes;
}

// Calls f(T{}) with the host sample type of a checked depth code.
template <class F>
void VisitDepth(int32_t depthCode, F&& f) {
    switch (depthCode) {
        case Depth8:
            return f(uint8_t{});
        case Depth16:
            return f(uint16_t{});
        default:
            return f(float{});
    }
}
