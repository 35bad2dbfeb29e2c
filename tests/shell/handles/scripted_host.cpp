/*
 * Implements the handle table on ordinary heap blocks kept in a map from handle to Block. The
 * table's entries are static functions without a context argument, so they reach the instance
 * through current_, which the constructor sets and the destructor clears. Disposing of a dead
 * handle or unlocking an unlocked one fails the running test through GoogleTest expectations.
 */
#include "tests/shell/handles/scripted_host.h"

#include <gtest/gtest.h>

ScriptedHost* ScriptedHost::current_ = nullptr;

ScriptedHost::ScriptedHost() : table_{1, 8, 0, New, Dispose, GetSize, SetSize, Lock, Unlock} {
    current_ = this;
}

ScriptedHost::~ScriptedHost() {
    current_ = nullptr;
}

ScriptedHost::Block& ScriptedHost::Of(HostHandle handle) const {
    // For a handle that is not live, at() throws std::out_of_range.
    return *blocks_.at(handle);
}

// Needs failNew off: New would return null, and Of would then throw.
HostHandle ScriptedHost::Holding(const std::vector<uint8_t>& bytes) {
    HostHandle handle = New(static_cast<int32_t>(bytes.size()));
    Of(handle).bytes.assign(bytes.begin(), bytes.end());
    // The assignment drops any extraBytes and may move the storage, so the data pointer is taken
    // again.
    Of(handle).data = Of(handle).bytes.data();
    return handle;
}

std::vector<uint8_t> ScriptedHost::Bytes(HostHandle handle) const {
    return Of(handle).bytes;
}

int ScriptedHost::OpenLocks() const {
    int locks = 0;
    for (const auto& entry : blocks_)
        locks += entry.second->locks;
    return locks;
}

HostHandle ScriptedHost::New(int32_t size) {
    if (current_->failNew || size < 0) return nullptr;
    auto block = std::make_unique<Block>();
    // The filler lets a test tell bytes that a helper never wrote.
    block->bytes.assign(static_cast<size_t>(size + current_->extraBytes), 0xA5);
    block->data = block->bytes.data();
    HostHandle handle = reinterpret_cast<HostHandle>(block.get());
    // The map owns the block through a pointer, so the block's address, which is the handle, stays
    // the same as the map changes.
    current_->blocks_[handle] = std::move(block);
    return handle;
}

void ScriptedHost::Dispose(HostHandle handle) {
    EXPECT_EQ(current_->blocks_.erase(handle), 1u) << "disposal of a handle that is not live";
}

int32_t ScriptedHost::GetSize(HostHandle handle) {
    auto report = current_->reported.find(handle);
    if (report != current_->reported.end()) return report->second;
    return static_cast<int32_t>(current_->Of(handle).bytes.size());
}

int16_t ScriptedHost::SetSize(HostHandle handle, int32_t size) {
    ++current_->setSizeCalls_;
    if (current_->failSetSize) return -108;
    Block& block = current_->Of(handle);
    // Resizing may move the bytes; a pointer from an earlier Lock is then stale.
    block.bytes.resize(static_cast<size_t>(size), 0xA5);
    block.data = block.bytes.data();
    return 0;
}

void* ScriptedHost::Lock(HostHandle handle, uint8_t moveHigh) {
    // Recorded before the failure check, so refused locks appear here too, while the lock count
    // rises only for granted ones.
    current_->lockFlags.push_back(moveHigh);
    if (current_->failLock) return nullptr;
    Block& block = current_->Of(handle);
    ++block.locks;
    return block.data;
}

void ScriptedHost::Unlock(HostHandle handle) {
    Block& block = current_->Of(handle);
    EXPECT_GT(block.locks, 0) << "unlock of a handle that is not locked";
    --block.locks;
}
