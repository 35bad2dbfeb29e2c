// A plane region: samples per row and rows.
#pragma once

#include <cstdint>

namespace kit {

struct Size {
    int32_t width;
    int32_t height;
};

}  // namespace kit
