// A position in a plane or a mask: column x, row y.
#pragma once

#include <cstdint>

namespace kit {

struct Point {
    int32_t x;
    int32_t y;
};

}  // namespace kit
