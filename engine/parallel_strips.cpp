/*
 * Supplies the strip and unit loops with their failure storage and the final rethrow.
 */
#include "engine/parallel_strips.h"

#include <new>

#include "image/no_memory_error.h"

void RethrowStripFailure(std::exception_ptr failure) {
    try {
        // Exceptions other than std::bad_alloc leave with their own type.
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        throw NO_MEMORY_ERROR();
    }
}

std::vector<std::exception_ptr> FailureSlots(int32_t units) {
    try {
        return std::vector<std::exception_ptr>(static_cast<size_t>(units));
    } catch (const std::bad_alloc&) {
        throw NO_MEMORY_ERROR();
    }
}
