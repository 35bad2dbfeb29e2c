// Zero-terminated strings (C strings): counting, appending and case mapping.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int16_t kCStringMaxLength = 32767;

// The characters before the zero, counting no further than 32767.
int16_t CStringLength(const char* text);

// Appends src to the C string in dst's buffer of size bytes, keeping room for the zero. Returns
// the length the result would have without the bound: a result of size or more means it was cut.
// A buffer without a zero in its first size bytes is left alone (the result is size + src's
// length).
size_t CStringAppendBounded(char* dst, const char* src, size_t size);

// Appends src to dst, stopping when dst reaches 32767 characters, and returns dst's new length.
// dst's buffer holds at least that length + 1 bytes; CStringAppendBounded serves callers that
// only know their buffer's size.
int16_t AppendText(char* dst, const char* src);

// 'A' to 'Z' become 'a' to 'z'; every other byte, 128 to 255 included, stays as it is.
char LowerAscii(char c);
