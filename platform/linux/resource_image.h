// The module's compiled resources: a .res image generated from resources/VEXAPL.rc at build time.
#pragma once

#include <cstddef>

namespace platform {

extern const unsigned char kResourceImage[];
extern const std::size_t kResourceImageSize;

}  // namespace platform
