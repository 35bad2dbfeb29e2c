// The host's handle services: relocatable blocks it keeps for the module, counted while alive.
// Fresh blocks are filled with a pattern, not zeros, as a host's memory may be.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "tools/host_layout.h"

namespace host {

class HostHandles {
  public:
    HostHandles() = default;
    ~HostHandles();
    HostHandles(const HostHandles&) = delete;
    HostHandles& operator=(const HostHandles&) = delete;

    static constexpr uint8_t kFreshByte = 0xA5;

    Handle New(int32_t size);
    void Dispose(Handle handle);
    int32_t GetSize(Handle handle) const;
    int16_t SetSize(Handle handle, int32_t size);
    void* Lock(Handle handle);
    void Unlock(Handle handle);

    bool Owns(Handle handle) const { return blocks.count(handle) != 0; }
    int64_t Live() const { return static_cast<int64_t>(blocks.size()); }
    // Locks minus unlocks of a live handle; -1 for a handle that is not one of ours.
    int32_t LockCount(Handle handle) const;
    // Disposals of handles that were not live: a module fault.
    int64_t StrayDisposals() const { return strayDisposals; }
    // From the n-th New from now on (1: the next one) every New fails; 0 switches it off.
    void FailAllocation(int32_t n) { failFrom = n; }

  private:
    struct Block {
        void* data;  // first, so one dereference of the handle reaches the data
        std::vector<uint8_t> bytes;
        int32_t locks = 0;
    };
    std::map<Handle, Block*> blocks;
    int64_t strayDisposals = 0;
    int32_t failFrom = 0;
};

}  // namespace host
