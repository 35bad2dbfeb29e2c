// The host's input and output buffers as the engine sees them: interleaved rows of one or three
// samples per pixel at 8, 16 or 32 bits.
#pragma once

#include <cstdint>

enum DepthCode : int32_t {
    Depth8 = 0,   // unsigned 8-bit, 0..255
    Depth16 = 1,  // unsigned 16-bit, host range 0..32768
    Depth32 = 2,  // float, 0..1
};

struct HostImageDesc {
    const uint8_t* inputData;  // first sample of the first input row
    uint8_t* outputData;       // first sample of the first output row
    int32_t planeCount;        // capped at 3
    int32_t inputRowBytes;
    int32_t outputRowBytes;
    int32_t width;
    int32_t height;
    int32_t depthCode;  // a DepthCode
};
