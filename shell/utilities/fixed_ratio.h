// 16.16 fixed-point ratios: the high 16 bits hold the signed integer part, the low 16 bits the
// fraction in units of 1/65536.
#pragma once

#include <cstdint>

// a / b of the low 16 bits of each argument, read as signed, truncated toward zero. A zero
// divisor saturates to 0x7FFFFFFF (a >= 0) or -0x7FFFFFFF (a < 0); the one quotient too large
// for 32 bits, -32768 / -1, saturates to 0x7FFFFFFF as well.
int32_t FixedRatio(int32_t a, int32_t b);
