// The module's wrappers of the host's buffer procedures. Each runs the table's usability test
// first and, when the table fails it, returns its fallback without calling the host: -108 for
// the allocating procedures, 0 for the others (indistinguishable from a host result of 0).
#pragma once

#include <cstdint>

#include "shell/host_services/proc_tables.h"

// Slot 1. Sets *buffer to null first, also for an unusable table; the host's status, or -1715
// for a null buffer variable.
int16_t BufferAllocate(const BufferProcTable* table, int32_t size, HostBuffer* buffer);
void* BufferProcSlot2(const BufferProcTable* table, void* value, int32_t flag);
intptr_t BufferProcSlot3(const BufferProcTable* table, void* value);
intptr_t BufferProcSlot4(const BufferProcTable* table, void* value);
// Slot 5: the bytes available for buffers.
int32_t BufferSpace(const BufferProcTable* table);
// Slot 7, the same for a 64-bit value.
int16_t BufferProcSlot7(const BufferProcTable* table, int64_t value, HostBuffer* buffer);
intptr_t BufferProcSlot8(const BufferProcTable* table);

// Allocates a buffer of as many rows of `rowBytes` as the host's space divided by `divisor`
// holds, at most maxRows, trying one row fewer after each refusal down to minRows. On success
// *rows is the row count and the result the host's status; otherwise *rows is untouched and the
// result is the status of the last attempt, or 0 when none was made. *buffer is set to null
// first. Counts and the divisor must be positive, else nothing is asked; null pointers give
// -1715.
int16_t AllocateBufferRows(const BufferProcTable* table, int32_t rowBytes, int16_t minRows,
                           int16_t maxRows, int16_t divisor, int16_t* rows, HostBuffer* buffer);
