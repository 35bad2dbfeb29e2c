// Host buffers for the exchange tests: interleaved rows with spare bytes at the end of each row,
// and the descriptor of an input and an output buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/host_image_desc.h"

namespace host_rows {

inline int32_t SampleBytes(int32_t depthCode) {
    return depthCode == Depth8 ? 1 : depthCode == Depth16 ? 2 : 4;
}

// Interleaved host rows with `extra` spare bytes at the end of each row.
struct HostRows {
    HostRows(int32_t width, int32_t height, int32_t channels, int32_t depthCode, int32_t extra,
             uint8_t fill)
        : packedBytes(width * channels * SampleBytes(depthCode)),
          rowBytes(packedBytes + extra),
          bytes(static_cast<size_t>(rowBytes) * height, fill) {}

    // The index-th sample in row order, spare bytes skipped.
    uint8_t* Sample(int32_t index, int32_t depthCode) {
        const int32_t perRow = packedBytes / SampleBytes(depthCode);
        return &bytes[static_cast<size_t>(index / perRow) * rowBytes +
                      (index % perRow) * SampleBytes(depthCode)];
    }

    int32_t packedBytes;
    int32_t rowBytes;
    std::vector<uint8_t> bytes;
};

inline HostImageDesc Describe(const HostRows& in, HostRows& out, int32_t planes, int32_t width,
                              int32_t height, int32_t depthCode) {
    return HostImageDesc{in.bytes.data(), out.bytes.data(), planes,   in.rowBytes, out.rowBytes,
                         width,           height,           depthCode};
}

}  // namespace host_rows
