#include "shell/failure_result.h"

#include <new>

#include "image/no_memory_error.h"
#include "kit/status.h"
#include "shell/host_result.h"

int16_t CurrentFailureResult() {
    try {
        throw;
    } catch (const NO_MEMORY_ERROR&) {
        return kResultNoMemory;
    } catch (const std::bad_alloc&) {
        return kResultNoMemory;
    } catch (IppStatus status) {
        return status == kit::kNoMemory ? kResultNoMemory : kResultFailure;
    } catch (...) {
        return kResultFailure;
    }
}
