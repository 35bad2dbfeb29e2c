// The module's one export. The host calls it once per step of a filter run, naming the step by
// a selector; the globals carry state from call to call in the handle of the data slot.
#include "shell/plugin_main.h"

#include "shell/failure_result.h"
#include "shell/filter_globals.h"
#include "shell/host_geometry.h"
#include "shell/host_result.h"

namespace {

enum Selector : int16_t {
    kAbout = 0,
    kParameters = 1,
    kPrepare = 2,
    kStart = 3,
    kContinue = 4,
    kFinish = 5,
};

void RunSelector(int16_t selector, FilterGlobals* globals) {
    switch (selector) {
        case kParameters:
            globals->DoParameters();
            break;
        case kPrepare:
            globals->DoPrepare();
            break;
        case kStart:
            globals->DoStart();
            break;
        case kContinue:
            DoContinue();
            break;
        case kFinish:
            globals->DoFinish();
            break;
        default:
            break;  // unknown steps only open and close the globals
    }
}

// Opens the globals and runs the selector's handler; false when the globals could not be had.
// Exceptions propagate.
bool OpenAndRun(int16_t selector, HostCallRecord* record, intptr_t* data, int16_t* result) {
    FilterGlobals* globals =
        OpenFilterGlobals(result, record, record->handleServices, sizeof(FilterGlobals), data,
                          &FilterGlobals::InitGlobals);
    if (globals == nullptr) return false;
    if (globals->channelPortsSuite == nullptr || globals->bufferSuite == nullptr)
        *result = kResultSuiteMissing;
    else
        RunSelector(selector, globals);
    return true;
}

}  // namespace

extern "C" VEXA_EXPORT void PluginMain(int16_t selector, void* record, intptr_t* data,
                                       int16_t* result) {
    CurrentHostRecord = static_cast<HostCallRecord*>(record);
    if (selector == kAbout) {
        CurrentSuiteBroker = static_cast<AboutRecord*>(record)->suiteBroker;
        return;
    }
    HostCallRecord* host = CurrentHostRecord;
    CurrentSuiteBroker = host->suiteBroker;
    try {
        if (!OpenAndRun(selector, host, data, result)) {
            *result = kResultNoMemory;
            return;  // nothing was locked
        }
    } catch (...) {
        // Only a handler throws, and the globals are locked by then.
        if (result != nullptr) *result = CurrentFailureResult();
    }
    // Every exit after a successful lock unlocks, so lock and unlock stay balanced.
    if (*data != 0) HandleUnlock(host->handleServices, reinterpret_cast<HostHandle>(*data));
}
