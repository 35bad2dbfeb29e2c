// Work data of the kit's filters as the image layer holds it: blocks of the kit's allocator owned
// for one call, and kit statuses turned into exceptions.
#pragma once

#include <cstdint>

#include "kit/alloc.h"
#include "kit/status.h"

// A block of the kit's byte allocator, released on every exit, exceptions included. Null when
// the allocator refused it (a length below 1, or no memory).
class KitBlock {
  public:
    explicit KitBlock(int32_t bytes) : block(static_cast<uint8_t*>(kit::AllocBytes(bytes))) {}
    ~KitBlock() { kit::Free(block); }
    KitBlock(const KitBlock&) = delete;
    KitBlock& operator=(const KitBlock&) = delete;

    uint8_t* Get() const { return block; }
    template <class T>
    T* As() const {
        return reinterpret_cast<T*>(block);
    }
    explicit operator bool() const { return block != nullptr; }

  private:
    uint8_t* block;
};

// Throws every status but kOk by value, warnings included.
inline void ThrowOnStatus(IppStatus status) {
    if (status != kit::kOk) throw status;
}
