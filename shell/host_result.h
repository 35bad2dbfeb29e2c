// Result codes the module reports to the host through the entry point's result slot, and the
// host status codes the shell's host layer uses.
#pragma once

#include <cstdint>

enum HostResult : int16_t {
    kResultOk = 0,
    kResultFailure = -1,        // an exception other than memory running out left a handler
    kResultBadImage = -50,      // the host delivered no image, or one the engine cannot take
    kResultBadParameter = -50,  // a missing or occupied handle slot
    kResultNoMemory = -108,     // globals or parameter block not created; memory ran out
    kResultNullHandle = -109,   // a null handle, or one without data
    kResultNullResize = -111,   // a null handle given to a resize
    kResultMissingArgument = -1715,
    kResultSuiteMissing = -30900,
};
