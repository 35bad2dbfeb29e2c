// The host's handle blocks.
#include "tools/host_handles.h"

namespace host {

// Maps each handle to a heap block, the handle being the address of the block's data field. That
// address stays fixed while the bytes move, so data must be refreshed after each resize. Methods
// given a handle look it up before dereferencing it, and blocks still live are freed with this
// object.
HostHandles::~HostHandles() {
    for (auto& entry : blocks)
        delete entry.second;
}

Handle HostHandles::New(int32_t size) {
    // After FailAllocation(3) two calls succeed, taking failFrom to 1; the third and all later
    // ones fail, since 1 is never counted down.
    if (failFrom == 1) return nullptr;
    if (failFrom > 1) --failFrom;
    if (size < 0) return nullptr;
    Block* block = new Block;
    // One byte at least, so that every live handle has a data address.
    block->bytes.assign(size > 0 ? size : 1, kFreshByte);
    block->data = block->bytes.data();
    Handle handle = &block->data;
    blocks[handle] = block;
    return handle;
}

void HostHandles::Dispose(Handle handle) {
    auto found = blocks.find(handle);
    if (found == blocks.end()) {
        ++strayDisposals;
        return;
    }
    delete found->second;
    blocks.erase(found);
}

int32_t HostHandles::GetSize(Handle handle) const {
    auto found = blocks.find(handle);
    return found == blocks.end() ? 0 : static_cast<int32_t>(found->second->bytes.size());
}

int16_t HostHandles::SetSize(Handle handle, int32_t size) {
    auto found = blocks.find(handle);
    if (found == blocks.end() || size < 0) return -109;
    Block* block = found->second;
    if (block->locks > 0) return -117;  // a locked block cannot move
    block->bytes.resize(size > 0 ? size : 1, kFreshByte);
    // Resizing may move the bytes, which would leave the old address dangling.
    block->data = block->bytes.data();
    return 0;
}

void* HostHandles::Lock(Handle handle) {
    auto found = blocks.find(handle);
    if (found == blocks.end()) return nullptr;
    ++found->second->locks;
    return found->second->data;
}

void HostHandles::Unlock(Handle handle) {
    auto found = blocks.find(handle);
    if (found != blocks.end()) --found->second->locks;
}

int32_t HostHandles::LockCount(Handle handle) const {
    auto found = blocks.find(handle);
    return found == blocks.end() ? -1 : found->second->locks;
}

}  // namespace host
