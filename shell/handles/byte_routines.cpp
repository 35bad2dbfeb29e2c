// Byte copies, byte-order reversal and four-character codes.
#include "shell/handles/byte_routines.h"

#include <cstring>

void SwapBytes32(int32_t* value) {
    const uint32_t v = static_cast<uint32_t>(*value);
    *value = static_cast<int32_t>(v >> 24 | (v >> 8 & 0xFF00u) | (v << 8 & 0xFF0000u) | v << 24);
}

void CopyBytes(void* dst, const void* src, size_t len) {
    if (dst == nullptr || src == nullptr || len == 0) return;
    // The runtime's move is its fast block copy for separate ranges and keeps overlapping ones
    // intact, whichever way they overlap.
    std::memmove(dst, src, len);
}

void FourCharToText(uint32_t code, char out[5]) {
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>(code >> (24 - 8 * i) & 0xFF);
    out[4] = 0;
}
