// The operands of the host layer's routines, decoded from a fuzz input. Every string and block
// lives on the heap in exactly its own bytes, so AddressSanitizer sees any access beyond it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/fuzz_bytes.h"
#include "shell/strings/pstring.h"

namespace fuzz {

// Bytes the input did not set: not 0, so a missing terminator shows.
constexpr uint8_t kFill = 0xEE;

// A length-prefixed string in its 256-byte block: a length of 0 to 255 and that many characters
// of any value; the bytes after them are kFill.
std::unique_ptr<PString> TakePString(FuzzBytes& in);

// A zero-terminated text of up to 255 characters (the input's bytes up to its next zero), in a
// block of exactly its length + 1 bytes.
std::unique_ptr<char[]> TakeCString(FuzzBytes& in);

// A block of exactly `size` bytes: the input's next bytes, then a repetition of them.
std::unique_ptr<uint8_t[]> TakeBlock(FuzzBytes& in, size_t size);

std::string Chars(const PString& s);

// text cut to 254 characters, as the routines that build strings cut their results.
std::string Cut(std::string text);

// s holds `expected` with a zero after it; what names the routine in the report.
void RequireText(const PString& s, const std::string& expected, const char* what);

}  // namespace fuzz
