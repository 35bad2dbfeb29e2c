/*
 * Plays a host's handle services with faults chosen by the input: refused allocations and locks,
 * resizes that fail or fall short, and sizes reported wrongly. The service functions are static
 * and reach their table through one shared pointer, so a single table can be in use at a time.
 * Handles are looked up in a map on each use, which stops the run at an unknown or disposed one.
 * Memory past a shortened reported size is poisoned, so that AddressSanitizer reports reads there.
 */
#include "fuzz/host/handle_table.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_require.h"

namespace fuzz {
namespace {

constexpr int16_t kResizeRefused = -108;
constexpr int16_t kHandleLocked = -117;

// The reported size, decoded: as it is, short by some bytes, 0, or negative.
int32_t Reporting(uint8_t mode, uint8_t by, int32_t size) {
    // With size 10 and by 3, mode 4 reports 7 and mode 6 reports -4; modes 0 to 3 tell the truth.
    switch (mode % 8) {
        case 4:
            return std::max(0, size - by);
        case 5:
            return 0;
        case 6:
            return -1 - by;
        case 7:
            return INT32_MIN;
        default:
            return size;
    }
}

}  // namespace

HandleTable* HandleTable::current_ = nullptr;

HandleTable::HandleTable(FuzzBytes& in)
    : services_{1, 8, 0, New, Dispose, GetSize, SetSize, Lock, Unlock},
      newRefused_(in.Byte()),
      lockRefused_(in.Byte()),
      resize_(in.Byte() % 4),
      shortBy_(in.Byte()) {
    // The service functions carry no table argument, so they work only between this line and the
    // destructor.
    current_ = this;
}

HandleTable::~HandleTable() {
    for (auto& entry : blocks_) {
        // Poison set by hand is lifted before the memory goes back to the allocator.
        ASAN_UNPOISON_MEMORY_REGION(entry.second->data, entry.second->size);
        std::free(entry.second->data);
    }
    current_ = nullptr;
}

HostHandle HandleTable::Take(FuzzBytes& in, bool mayBeNull) {
    const uint8_t mode = in.Byte();
    if (mode == 0xFF && mayBeNull) return nullptr;
    const int32_t size = (in.Byte() | in.Byte() << 8) % 1024;
    const uint8_t by = in.Byte();
    auto block = std::make_unique<Block>(Block{nullptr, 0, 0, 0});
    Reallocate(*block, size, size);
    // Once the input runs out, a pattern (11, 48, 85, ...) takes over from the zeros that Byte
    // would give, so misplaced bytes still show.
    for (int32_t i = 0; i < size; ++i)
        block->data[i] = in.Empty() ? static_cast<uint8_t>(i * 37 + 11) : in.Byte();
    block->reported = Reporting(mode, by, size);
    // If 7 of 10 bytes are reported, the last 3 are poisoned; a negative report poisons the whole
    // block.
    ASAN_POISON_MEMORY_REGION(block->data + std::max(block->reported, 0),
                              size - std::max(block->reported, 0));
    // The block's own address is the handle, and the map's unique_ptr keeps that address stable
    // until disposal.
    HostHandle handle = reinterpret_cast<HostHandle>(block.get());
    blocks_[handle] = std::move(block);
    return handle;
}

std::vector<uint8_t> HandleTable::Bytes(HostHandle handle) const {
    const Block& block = Of(handle);
    return std::vector<uint8_t>(block.data, block.data + std::max(block.reported, 0));
}

int32_t HandleTable::Reported(HostHandle handle) const {
    return Of(handle).reported;
}

int HandleTable::OpenLocks() const {
    int locks = 0;
    for (const auto& entry : blocks_)
        locks += entry.second->locks;
    return locks;
}

HandleTable::Block& HandleTable::Of(HostHandle handle) const {
    auto found = blocks_.find(handle);
    Require(found != blocks_.end(), "handle table: a handle it never made, or one disposed");
    return *found->second;
}

void HandleTable::Reallocate(Block& block, int32_t size, int32_t reported) {
    // A fresh allocation every time: a pointer kept across a resize is caught.
    uint8_t* data = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(size)));
    Require(data != nullptr || size == 0, "handle table: out of memory");
    // Only bytes within the old reported size are copied, since those beyond may be poisoned.
    // Growing a block that reports 7 to 20 keeps 7 and fills 13 with 0xA5.
    const int32_t kept = std::min(std::max(block.reported, 0), size);
    if (block.data != nullptr) {
        std::memcpy(data, block.data, static_cast<size_t>(kept));
        ASAN_UNPOISON_MEMORY_REGION(block.data, block.size);
        std::free(block.data);
    }
    std::memset(data + kept, 0xA5, static_cast<size_t>(size - kept));
    block.data = data;
    block.size = size;
    block.reported = reported;
}

HostHandle HandleTable::New(int32_t size) {
    HandleTable& table = *current_;
    const int call = table.newCalls_++;
    // Bit n of the mask refuses call n, so 5 refuses the first and third; calls after the eighth
    // fail only for a negative size.
    if (size < 0 || (call < 8 && (table.newRefused_ >> call & 1) != 0)) return nullptr;
    Require(size <= (1 << 20), "handle table: a handle of more than 1 MiB asked for");
    auto block = std::make_unique<Block>(Block{nullptr, 0, 0, 0});
    Reallocate(*block, size, size);
    HostHandle handle = reinterpret_cast<HostHandle>(block.get());
    table.blocks_[handle] = std::move(block);
    return handle;
}

void HandleTable::Dispose(HostHandle handle) {
    Block& block = current_->Of(handle);
    ASAN_UNPOISON_MEMORY_REGION(block.data, block.size);
    std::free(block.data);
    current_->blocks_.erase(handle);
}

int32_t HandleTable::GetSize(HostHandle handle) {
    return current_->Of(handle).reported;
}

int16_t HandleTable::SetSize(HostHandle handle, int32_t size) {
    HandleTable& table = *current_;
    Block& block = table.Of(handle);
    Require(size >= 0 && size <= (1 << 20), "handle table: resized to a size out of range");
    if (block.locks > 0) return kHandleLocked;
    switch (table.resize_) {
        case 1:
            return kResizeRefused;
        case 2: {
            // Claims success but delivers less: asked for 20 with shortBy_ 4, the block gets 15,
            // so callers must check the size again.
            const int32_t given = std::max(0, size - 1 - table.shortBy_);
            Reallocate(block, given, given);
            return 0;
        }
        // Reports success and leaves the block as it was.
        case 3:
            return 0;
        default:
            Reallocate(block, size, size);
            return 0;
    }
}

void* HandleTable::Lock(HostHandle handle, uint8_t) {
    HandleTable& table = *current_;
    Block& block = table.Of(handle);
    const int call = table.lockCalls_++;
    if (call < 8 && (table.lockRefused_ >> call & 1) != 0) {
        // Checks compare this count before and after a call to learn whether the helper could read
        // its handle.
        ++table.locksRefused_;
        return nullptr;
    }
    ++block.locks;
    return block.data;
}

void HandleTable::Unlock(HostHandle handle) {
    Block& block = current_->Of(handle);
    Require(block.locks > 0, "handle table: unlock without a lock");
    --block.locks;
}

}  // namespace fuzz
