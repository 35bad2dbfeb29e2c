// Byte-level helpers: copying, byte-order reversal and four-character codes as text.
#pragma once

#include <cstddef>
#include <cstdint>

// Reverses the four bytes of *value in place.
void SwapBytes32(int32_t* value);

// Copies len bytes from src to dst, overlapping ranges as a move; nothing when either pointer
// is null or len is 0.
void CopyBytes(void* dst, const void* src, size_t len);

// out = the code's four characters, most significant byte first, and a zero.
void FourCharToText(uint32_t code, char out[5]);
