// Moving text between handles and strings.
#include "shell/handles/handle_text.h"

#include <algorithm>
#include <cstring>

#include "shell/handles/locked_handle.h"
#include "shell/strings/c_string.h"

namespace {

// A new handle of count bytes holding bytes; a handle that cannot be filled is given back.
HostHandle NewHandleHolding(const HandleServices* services, const void* bytes, int32_t count) {
    HostHandle handle = HandleNew(services, count);
    // An empty handle counts as success and needs no lock.
    if (handle == nullptr || count == 0) return handle;
    {
        // The inner scope ends the lock's life before the handle is disposed below.
        LockedHandle locked(services, handle);
        if (locked.Data() != nullptr) {
            std::memcpy(locked.Data(), bytes, static_cast<size_t>(count));
            return handle;
        }
    }
    HandleDispose(services, handle);
    return nullptr;
}

}  // namespace

void HandleToCString(const HandleServices* services, HostHandle handle, char* buffer,
                     size_t bufferSize) {
    if (bufferSize < 2) return;
    // Two bytes are cleared, hence the minimum size above; the early returns then leave an empty
    // string.
    buffer[0] = buffer[1] = 0;
    if (handle == nullptr) return;
    LockedHandle locked(services, handle);
    if (locked.Data() == nullptr) return;
    // One byte is kept for the zero: 20 bytes into a buffer of 10 copy 9, with the zero at index
    // 9.
    const size_t n =
        std::min(static_cast<size_t>(HandleByteCount(services, handle)), bufferSize - 1);
    std::memcpy(buffer, locked.Data(), n);
    buffer[n] = 0;
}

void HandleToPString(const HandleServices* services, HostHandle handle, PString* s) {
    // Clearing matters twice: the early returns leave an empty string, and the append below starts
    // at its beginning.
    PStringClear(s);
    if (handle == nullptr) return;
    LockedHandle locked(services, handle);
    if (locked.Data() == nullptr) return;
    // The cap comes before the narrowing to 16 bits, where 70000 would turn into 4464.
    const int32_t n = std::min<int32_t>(HandleByteCount(services, handle), kPStringMaxLength);
    PStringAppendRange(s, locked.Data(), 0, static_cast<int16_t>(n));
}

HostHandle CStringToHandle(const HandleServices* services, const char* text) {
    // The count leaves out the terminating zero, so the handle does not store it.
    return NewHandleHolding(services, text, CStringLength(text));
}

HostHandle PStringToHandle(const HandleServices* services, const PString* s) {
    return NewHandleHolding(services, s->text, s->length);
}
