// Message texts with the markers ^0, ^1 and ^2.
#pragma once

#include <cstdint>

#include "shell/strings/pstring.h"

// Replaces each ^0, ^1 and ^2 in s by r0, r1 and r2 (a null replacement counts as empty), cut at
// 254 characters, and returns the new length. Scanning resumes after each inserted text, so
// markers inside a replacement stay as they are. In ^^1 the second '^' starts the marker; a '^'
// before any other character, ^3 and above stay unchanged.
uint8_t SubstituteMarkers(PString* s, const PString* r0, const PString* r1, const PString* r2);
