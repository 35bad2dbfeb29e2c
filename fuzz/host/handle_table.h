// A host handle table of the fuzz target's own. Every block is allocated to its exact size and
// the bytes past the size the table reports are poisoned, so AddressSanitizer stops any access
// beyond what the host offers. The input decides its faults: allocations and locks refused by
// call number, resizes that fail, give less than asked or claim success and change nothing, and
// sizes reported short, as 0 or negative. It stops the run on a handle it never made, an unlock
// without a lock and a resize of a locked handle it refuses; it counts live handles and locks.
// One table at a time serves the handle operations.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "fuzz/fuzz_bytes.h"
#include "shell/handle_services.h"

namespace fuzz {

class HandleTable {
  public:
    // The faults come from the input's next bytes.
    explicit HandleTable(FuzzBytes& in);
    ~HandleTable();
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    const HandleServices* Services() const { return &services_; }

    // A handle whose block and reported size come from the input; null when the input asks for
    // none and mayBeNull.
    HostHandle Take(FuzzBytes& in, bool mayBeNull);

    // The bytes the handle reports (a negative report counts as 0).
    std::vector<uint8_t> Bytes(HostHandle handle) const;
    int32_t Reported(HostHandle handle) const;
    bool Live(HostHandle handle) const { return blocks_.count(handle) != 0; }
    size_t LiveCount() const { return blocks_.size(); }
    int OpenLocks() const;
    int LocksRefused() const { return locksRefused_; }

  private:
    struct Block {
        uint8_t* data;  // first: one dereference of the handle reaches the data
        int32_t size;
        int32_t reported;
        int locks;
    };

    static HostHandle New(int32_t size);
    static void Dispose(HostHandle handle);
    static int32_t GetSize(HostHandle handle);
    static int16_t SetSize(HostHandle handle, int32_t size);
    static void* Lock(HostHandle handle, uint8_t moveHigh);
    static void Unlock(HostHandle handle);

    Block& Of(HostHandle handle) const;
    // Gives the block `size` bytes in a new allocation, keeping what fits, reported as
    // `reported`.
    static void Reallocate(Block& block, int32_t size, int32_t reported);

    static HandleTable* current_;
    HandleServices services_;
    uint8_t newRefused_;   // bit i: the i-th allocation is refused
    uint8_t lockRefused_;  // bit i: the i-th lock is refused
    uint8_t resize_;       // 0 as asked, 1 fails, 2 short by shortBy_, 3 claims success only
    uint8_t shortBy_;
    int newCalls_ = 0, lockCalls_ = 0, locksRefused_ = 0;
    std::map<HostHandle, std::unique_ptr<Block>> blocks_;
};

}  // namespace fuzz
