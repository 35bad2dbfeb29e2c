// The result code the host receives when an exception ends a selector.
#pragma once

#include <cstdint>

// For the exception being handled (call it inside a catch block): kResultNoMemory when memory
// could not be had, whatever reported it (the image model's NO_MEMORY_ERROR, the standard
// allocation failure of a container, the kit's no-memory status thrown as a status);
// kResultFailure for every other exception.
int16_t CurrentFailureResult();
