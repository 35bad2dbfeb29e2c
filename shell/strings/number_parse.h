// Reading integers and decimal numbers from text.
#pragma once

#include <cstdint>

#include "shell/strings/pstring.h"

// Results of ParseInteger and ParseDecimal.
constexpr int32_t kNotANumber = 0;
constexpr int32_t kNumberRead = 1;
constexpr int32_t kNegativeNumberRead = 2;

// Reads a signed decimal integer: spaces, one '-', digits, then only spaces. s is rewritten to
// the digits met before the first invalid character (unless it held neither digit nor sign).
// With an invalid character, or neither digit nor sign, the result is kNotANumber and value is
// untouched. Ten or more digits (leading zeros count) read as 2147483647; a lone '-' reads as 0.
int32_t ParseInteger(PString* s, int32_t& value);

// s keeps the characters before its last '.' or ',' and tail (empty on entry) receives those
// after it; without a separator both stay as they are.
void SplitAtLastSeparator(PString* s, PString* tail);

// Reads a decimal number with '.' or ',' as its point; s is rewritten. A minus sign in the
// integer part makes the whole number negative, so "-0.5" reads as -0.5. Returns kNotANumber
// with value untouched when neither part holds a number.
int16_t ParseDecimal(PString* s, double* value);
