// Wrappers of the host's buffer procedures behind their usability test.
#include "shell/host_services/buffer_procs.h"

#include <algorithm>

#include "shell/host_result.h"

namespace {

// Passing null for `newer` means a table of a later version is treated like a missing one.
bool Usable(const BufferProcTable* table) {
    return BufferProcsUsable(table, nullptr);
}

}  // namespace

int16_t BufferAllocate(const BufferProcTable* table, int32_t size, HostBuffer* buffer) {
    if (buffer == nullptr) return kResultMissingArgument;
    *buffer = nullptr;
    // The buffer variable is already null here, so a caller that tests it instead of the status
    // sees the failure too.
    if (!Usable(table)) return kResultNoMemory;
    return table->allocate(size, buffer);
}

void* BufferProcSlot2(const BufferProcTable* table, void* value, int32_t flag) {
    return Usable(table) ? table->slot2(value, flag) : nullptr;
}

intptr_t BufferProcSlot3(const BufferProcTable* table, void* value) {
    return Usable(table) ? table->slot3(value) : 0;
}

intptr_t BufferProcSlot4(const BufferProcTable* table, void* value) {
    return Usable(table) ? table->slot4(value) : 0;
}

int32_t BufferSpace(const BufferProcTable* table) {
    return Usable(table) ? table->space() : 0;
}

// Follows the order of BufferAllocate: argument test, clearing, table test, host call.
int16_t BufferProcSlot7(const BufferProcTable* table, int64_t value, HostBuffer* buffer) {
    if (buffer == nullptr) return kResultMissingArgument;
    *buffer = nullptr;
    if (!Usable(table)) return kResultNoMemory;
    return table->slot7(value, buffer);
}

intptr_t BufferProcSlot8(const BufferProcTable* table) {
    return Usable(table) ? table->slot8() : 0;
}

int16_t AllocateBufferRows(const BufferProcTable* table, int32_t rowBytes, int16_t minRows,
                           int16_t maxRows, int16_t divisor, int16_t* rows, HostBuffer* buffer) {
    if (rows == nullptr || buffer == nullptr) return kResultMissingArgument;
    *buffer = nullptr;
    // Positive arguments keep the divisions from trapping and n * rowBytes within the space.
    if (rowBytes <= 0 || minRows <= 0 || maxRows <= 0 || divisor <= 0) return 0;
    // Both divisions round down: 100000 bytes with divisor 2 and 3000-byte rows give 50000, then
    // 16 rows. An unusable table reports a space of 0, so the loop below is skipped and the result
    // is 0, not -108.
    const int32_t rowsInSpace = BufferSpace(table) / divisor / rowBytes;
    int16_t status = 0;
    // The minimum is taken in 32 bits, since rowsInSpace can exceed 32767; after it n is at most
    // maxRows and fits the int16_t row count. If fewer than minRows rows fit, no attempt is made.
    for (int32_t n = std::min<int32_t>(rowsInSpace, maxRows); n >= minRows; --n) {
        status = BufferAllocate(table, n * rowBytes, buffer);
        // Success is judged by the buffer and not by the status, so a nonzero status that comes
        // with a buffer is passed on together with the row count.
        if (*buffer != nullptr) {
            *rows = static_cast<int16_t>(n);
            return status;
        }
    }
    return status;
}
