/*
 * Routes handle work to the run's own table or to the platform fallback, as one input byte decides
 * at construction. The fallback is provoked by offering null services, or a copy of the table's
 * services marked version 2. Taking and reading a handle follow that same choice, while lock and
 * leak checks ask the table alone.
 */
#include "fuzz/host/fuzz_handles.h"

#include <cstring>

#include "fuzz/fuzz_require.h"
#include "shell/fallback_handle.h"

namespace fuzz {

FuzzHandles::FuzzHandles(FuzzBytes& in) : table_(in), kind_(in.Byte() % 8) {
    later_ = *table_.Services();
    later_.version = 2;
}

const HandleServices* FuzzHandles::Services() const {
    if (kind_ == 6) return nullptr;
    return kind_ == 7 ? &later_ : table_.Services();
}

HostHandle FuzzHandles::Take(FuzzBytes& in, bool mayBeNull) {
    if (!Fallback()) return table_.Take(in, mayBeNull);
    // The byte is read before mayBeNull is tested, so both settings consume the same input.
    const bool none = in.Byte() == 0xFF && mayBeNull;
    const int32_t size = 1 + (in.Byte() | in.Byte() << 8) % 1024;
    if (none) return nullptr;
    HostHandle handle = FallbackHandleNew(size);
    Require(handle != nullptr, "fallback handle: out of memory");
    uint8_t* data = static_cast<uint8_t*>(*handle);
    for (int32_t i = 0; i < size; ++i)
        data[i] = in.Byte();
    return handle;
}

std::vector<uint8_t> FuzzHandles::Bytes(HostHandle handle) const {
    if (!Fallback()) return table_.Bytes(handle);
    const uint8_t* data = static_cast<const uint8_t*>(*handle);
    return std::vector<uint8_t>(data, data + FallbackHandleGetSize(handle));
}

void FuzzHandles::Dispose(HostHandle handle) {
    if (handle != nullptr) HandleDispose(Services(), handle);
}

void FuzzHandles::RequireUnlocked(const char* what) const {
    Require(table_.OpenLocks() == 0, what);
}

void FuzzHandles::RequireReleased(const char* what) const {
    RequireUnlocked(what);
    Require(table_.LiveCount() == 0, what);
}

}  // namespace fuzz
