// A handle locked for a scope through the handle layer, and unlocked at its end when the lock
// succeeded.
#pragma once

#include <cstdint>

#include "shell/handle_services.h"

class LockedHandle {
  public:
    LockedHandle(const HandleServices* services, HostHandle handle, bool moveHigh = false)
        : services_(services),
          handle_(handle),
          data_(static_cast<uint8_t*>(HandleLock(services, handle, moveHigh))) {}
    ~LockedHandle() {
        if (data_ != nullptr) HandleUnlock(services_, handle_);
    }
    LockedHandle(const LockedHandle&) = delete;
    LockedHandle& operator=(const LockedHandle&) = delete;

    // The handle's data; null when the lock failed.
    uint8_t* Data() const { return data_; }

  private:
    const HandleServices* services_;
    HostHandle handle_;
    uint8_t* data_;
};

// The handle's size as the layer reports it, a negative report counting as 0.
inline int32_t HandleByteCount(const HandleServices* services, HostHandle handle) {
    const int32_t size = HandleGetSize(services, handle);
    return size < 0 ? 0 : size;
}
