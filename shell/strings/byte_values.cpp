// One-line tests and reads of byte values.
#include "shell/strings/byte_values.h"

// Helpers without state that assemble a 32-bit value from big-endian bytes and reduce range or
// non-zero tests to simple results; ReadBigEndian32 needs four readable bytes at p.
uint32_t ReadBigEndian32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

bool InRange10To12(uint8_t value) {
    return value >= 10 && value <= 12;
}

bool InRange1To3(uint8_t value) {
    return value >= 1 && value <= 3;
}

int32_t NormalizeFlag(int32_t value) {
    return value != 0 ? 1 : 0;
}

int32_t AlwaysTrue() {
    return 1;
}
