// Zero-terminated string helpers.
#include "shell/strings/c_string.h"

#include <cstring>

// Counts, appends to and case-maps zero-terminated text; AppendText starts from CStringLength and
// shares its cap, while CStringAppendBounded works from the buffer size instead.
int16_t CStringLength(const char* text) {
    int16_t n = 0;
    while (n < kCStringMaxLength && text[n] != 0)
        ++n;
    return n;
}

size_t CStringAppendBounded(char* dst, const char* src, size_t size) {
    size_t sourceLength = std::strlen(src);
    const void* zero = size == 0 ? nullptr : std::memchr(dst, 0, size);
    if (zero == nullptr) return size + sourceLength;
    size_t d = static_cast<size_t>(static_cast<const char*>(zero) - dst);
    // One byte stays reserved for the zero: with size 8 and d 5, at most 2 characters are copied.
    size_t n = sourceLength < size - d - 1 ? sourceLength : size - d - 1;
    std::memcpy(dst + d, src, n);
    dst[d + n] = 0;
    return d + sourceLength;
}

int16_t AppendText(char* dst, const char* src) {
    int16_t n = CStringLength(dst);
    for (; n < kCStringMaxLength && *src != 0; ++src)
        dst[n++] = *src;
    dst[n] = 0;
    return n;
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
