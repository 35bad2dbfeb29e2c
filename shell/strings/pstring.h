// The module's length-prefixed string: a 256-byte buffer whose byte 0 is the length and whose
// bytes 1 on are the characters (narrow code page). The routines that build strings keep at most
// 254 characters, so a zero always fits after the last one and the text also reads as a C string
// from byte 1 on.
#pragma once

#include <cstdint>

struct PString {
    uint8_t length;
    char text[255];  // byte 1 onwards: text[i] is byte i + 1
};
static_assert(sizeof(PString) == 256);

constexpr int kPStringMaxLength = 254;

// The string's bytes counted from its length byte, for the routines that take byte positions
// (a string's characters start at position 1).
inline const uint8_t* PStringBytes(const PString* s) {
    return reinterpret_cast<const uint8_t*>(s);
}

// Cuts a 255-character string to 254 and stores the zero after the last character.
void PStringTerminate(PString* s);

// Length 0 and a zero at byte 1; a null string is ignored.
void PStringClear(PString* s);

// Appends c when the string has fewer than 254 characters; a 255-character string is cut to 254.
// Returns the new length.
uint8_t PStringAppendChar(PString* s, char c);

// Appends src[start] to src[start + count - 1] (start is 1 for a PString's bytes, 0 for a C
// string), cut at 254 characters; a count of 0 or less appends nothing. A zero follows the last
// character. Returns the new length.
uint8_t PStringAppendRange(PString* dst, const uint8_t* src, int16_t start, int16_t count);

// dst = dst's characters followed by src's (note the order of the arguments), cut at 254.
void PStringAppend(const PString* src, PString* dst);

// dst = src's characters followed by dst's, cut at 254 (dst's last characters are dropped).
void PStringPrepend(const PString* src, PString* dst);

// dst = src's characters and a zero. dst holds at least src->length + 1 bytes (256 always do).
void PStringToCString(const PString* src, char* dst);

// dst = src's first 254 characters at most, and a zero.
void CStringToPString(const char* src, PString* dst);

// Copies src into dst, when dst is given, cut at 254; returns -30904 in every case.
int16_t ReportString(PString* dst, const PString* src);
