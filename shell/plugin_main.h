// The module's exported entry point.
#pragma once

#include <cstdint>

#if defined(_WIN32)
#define VEXA_EXPORT  // exported through VEXAPL.def
#else
#define VEXA_EXPORT __attribute__((visibility("default")))
#endif

// selector: the step (0 about, 1 parameters, 2 prepare, 3 start, 4 continue, 5 finish).
// record: the HostCallRecord, or the AboutRecord for selector 0. data: the host's slot for the
// globals handle, 0 at first. result: the step's HostResult; left untouched by about.
extern "C" VEXA_EXPORT void PluginMain(int16_t selector, void* record, intptr_t* data,
                                       int16_t* result);
