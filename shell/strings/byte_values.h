// Reading and testing the byte values of host data.
#pragma once

#include <cstdint>

// p[0] × 2^24 + p[1] × 2^16 + p[2] × 2^8 + p[3].
uint32_t ReadBigEndian32(const uint8_t* p);

// True for 10 to 12, and for 1 to 3.
bool InRange10To12(uint8_t value);
bool InRange1To3(uint8_t value);

// 1 for any non-zero value, else 0.
int32_t NormalizeFlag(int32_t value);

int32_t AlwaysTrue();
