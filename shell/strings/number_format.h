// Integers and decimal numbers written as text.
#pragma once

#include <cstdint>

#include "shell/strings/pstring.h"

constexpr int16_t kMaxDecimals = 9;

// base multiplied count times into 1.0 by plain repeated multiplication: powers of ten are exact
// up to 10^22.
double IntPower(uint32_t base, uint16_t count);

// dst = value as signed decimal text without leading zeros: at most 11 characters.
void FormatInteger(int32_t value, PString* dst);

// dst = x with a decimal point and up to `decimals` decimals, rounded half up at the last one:
// the decimals stop at the last non-zero digit, and at least one is written (3 with 1 decimal is
// "3.0"). decimals is taken from 0 to 9. Magnitudes beyond 64-bit integers saturate and NaN
// reads as 0, so the text never exceeds 30 characters.
void FormatDecimal(PString* dst, double x, int16_t decimals);
