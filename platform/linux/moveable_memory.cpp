// Moveable global memory emulated on the C heap. A handle is a Block record; the registry knows
// every live block by handle and by address, so stale or foreign values are recognised and
// refused instead of followed. Resizing always moves the data, as a moving heap may.
#include "platform/moveable_memory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace platform {
namespace {

// Handle sizes are int32 on every road into this layer; larger requests are refused.
constexpr size_t kMaxBlockBytes = INT32_MAX;

struct Block {
    uint8_t* data;
    size_t size;
    int32_t locks;
};

// Blocks still alive when the emulation goes (the library unloads or the process ends) are
// released then, as the platform reclaims a process's global memory.
struct Registry {
    ~Registry() {
        for (Block* block : blocks) {
            std::free(block->data);
            delete block;
        }
    }
    std::mutex mutex;
    std::unordered_set<Block*> blocks;
    std::unordered_map<const void*, Block*> byAddress;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// The live block behind a handle, or null. The caller holds the registry's mutex.
Block* Find(Registry& registry, MoveableBlock handle) {
    Block* block = static_cast<Block*>(handle);
    return registry.blocks.count(block) != 0 ? block : nullptr;
}

uint8_t* ZeroedBytes(size_t bytes) {
    if (bytes == 0 || bytes > kMaxBlockBytes) return nullptr;
    return static_cast<uint8_t*>(std::calloc(bytes, 1));
}

}  // namespace

MoveableBlock AllocMoveable(size_t bytes) {
    uint8_t* data = ZeroedBytes(bytes);
    if (data == nullptr) return nullptr;
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> hold(registry.mutex);
    Block* block = new Block{data, bytes, 0};
    registry.blocks.insert(block);
    registry.byAddress[data] = block;
    return block;
}

void* LockMoveable(MoveableBlock handle) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> hold(registry.mutex);
    Block* block = Find(registry, handle);
    if (block == nullptr) return nullptr;
    ++block->locks;
    return block->data;
}

void UnlockMoveable(MoveableBlock handle) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> hold(registry.mutex);
    Block* block = Find(registry, handle);
    if (block != nullptr && block->locks > 0) --block->locks;
}

MoveableBlock ResizeMoveable(MoveableBlock handle, size_t bytes) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> hold(registry.mutex);
    Block* block = Find(registry, handle);
    if (block == nullptr || block->locks > 0) return nullptr;
    uint8_t* data = ZeroedBytes(bytes);
    if (data == nullptr) return nullptr;
    std::memcpy(data, block->data, bytes < block->size ? bytes : block->size);
    registry.byAddress.erase(block->data);
    std::free(block->data);
    block->data = data;
    block->size = bytes;
    registry.byAddress[data] = block;
    return block;
}

size_t MoveableSize(MoveableBlock handle) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> hold(registry.mutex);
    Block* block = Find(registry, handle);
    return block == nullptr ? 0 : block->size;
}

MoveableBlock MoveableFromAddress(const void* address) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> hold(registry.mutex);
    auto found = registry.byAddress.find(address);
    return found == registry.byAddress.end() ? nullptr : found->second;
}

void FreeMoveable(MoveableBlock handle) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> hold(registry.mutex);
    Block* block = Find(registry, handle);
    if (block == nullptr) return;
    registry.byAddress.erase(block->data);
    registry.blocks.erase(block);
    std::free(block->data);
    delete block;
}

}  // namespace platform
