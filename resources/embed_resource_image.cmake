# Writes a compiled resource image (.res file) as the C++ byte array of the Linux resource table.
# Usage: cmake -DINPUT=<file.res> -DOUTPUT=<file.cpp> -P embed_resource_image.cmake
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
file(WRITE ${OUTPUT} "// Generated from resources/VEXAPL.rc; do not edit.
#include \"platform/linux/resource_image.h\"

namespace platform {

alignas(8) const unsigned char kResourceImage[] = {
    ${bytes}
};
const std::size_t kResourceImageSize = sizeof kResourceImage;

}  // namespace platform
")
