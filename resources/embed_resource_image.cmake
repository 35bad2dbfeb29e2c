# Writes a compiled resource image (.res file) as a C++ byte array: the Linux resource table's
# image, or with -DSYMBOL=<name> an array <name> and its size <name>Size for a test program.
# Usage: cmake -DINPUT=<file.res> -DOUTPUT=<file.cpp> [-DSYMBOL=<name>] -P embed_resource_image.cmake
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
if(SYMBOL)
  get_filename_component(source ${INPUT} NAME)
  file(WRITE ${OUTPUT} "// Generated from ${source}; do not edit.
#include <cstddef>

alignas(8) extern const unsigned char ${SYMBOL}[] = {
    ${bytes}
};
extern const std::size_t ${SYMBOL}Size = sizeof ${SYMBOL};
")
  return()
endif()
file(WRITE ${OUTPUT} "// Generated from resources/VEXAPL.rc; do not edit.
#include \"platform/linux/resource_image.h\"

namespace platform {

alignas(8) const unsigned char kResourceImage[] = {
    ${bytes}
};
const std::size_t kResourceImageSize = sizeof kResourceImage;

}  // namespace platform
")
