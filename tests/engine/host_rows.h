// Host buffers for the exchange tests: interleaved rows with spare bytes at the end of each row,
// and the descriptor of an input and an output buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The i-th host sample of a test image: its bytes and its value as a float, unscaled. 16-bit
// samples run over the whole 0..65535 (above the host's 32768 too); float samples leave 0..1.
struct Sample {
    uint8_t bytes[4];
    float value;
};

inline Sample HostSample(int32_t i, int32_t depthCode) {
    Sample s{};
    if (depthCode == Depth8) {
        s.bytes[0] = static_cast<uint8_t>(i % 256);
        s.value = s.bytes[0];
    } else if (depthCode == Depth16) {
        const uint16_t v = static_cast<uint16_t>((i * 389) % 65536);
        std::memcpy(s.bytes, &v, 2);
        s.value = v;
    } else {
        s.value = static_cast<float>(i % 997) / 731.0f - 0.125f;
        std::memcpy(s.bytes, &s.value, 4);
    }
    return s;
}

// Writes HostSample(i) into the first `count` samples of the rows.
inline void FillSamples(HostRows& rows, int32_t count, int32_t depthCode) {
    for (int32_t i = 0; i < count; ++i)
        std::memcpy(rows.Sample(i, depthCode), HostSample(i, depthCode).bytes,
                    SampleBytes(depthCode));
}

inline HostImageDesc Describe(const HostRows& in, HostRows& out, int32_t planes, int32_t width,
                              int32_t height, int32_t depthCode) {
    return HostImageDesc{in.bytes.data(), out.bytes.data(), planes,   in.rowBytes, out.rowBytes,
                         width,           height,           depthCode};
}

}  // namespace host_rows
