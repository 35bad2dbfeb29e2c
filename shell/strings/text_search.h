// Forward pattern search in texts and byte blocks.
#pragma once

#include <cstdint>

#include "shell/strings/pstring.h"

// Searches the first `limit` bytes of text for pattern in one forward pass without backtracking:
// a mismatch closes the open match and the mismatching byte does not start a new one. Returns
// the position (from 0) where the match begins, or -1.
// - A zero byte after a complete match ends the search with that match.
// - With a limit of 255 or less the text is a string: its zero ends the search, giving the open
//   match's start even when only part of the pattern has matched.
// - Beyond 255 the text is a block and zero bytes are compared like any other; the end of the
//   block ends the search with the open match's start, as the end of a string does. Nothing
//   past the block is read.
// A complete match followed by a non-zero byte closes, since that byte mismatches the pattern's
// end. With ignoreCase, 'A' to 'Z' match 'a' to 'z'.
int16_t FindText(const void* text, const char* pattern, bool ignoreCase, int16_t limit);

// FindText over s's characters, limited by its length (a 255-character s is cut to 254 first).
int16_t PStringFind(PString* s, const char* pattern, bool caseless);
