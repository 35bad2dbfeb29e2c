// Pseudo-random numbers from the runtime library's generator, which the module never seeds.
#pragma once

#include <cstdint>

// The generator's next value, 0 to 32767.
int32_t RandomValue();
