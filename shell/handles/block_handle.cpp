// Copying a memory block into a fallback handle.
#include "shell/handles/block_handle.h"

#include <cstdint>
#include <cstring>

#include "shell/fallback_handle.h"
#include "shell/utilities/memory_block.h"

HostHandle FallbackHandleFromBlock(void** block) {
    const size_t size = BlockSize(*block);
    // Handle sizes are 32-bit: a larger block is refused rather than cut.
    if (size > static_cast<size_t>(INT32_MAX)) return nullptr;
    HostHandle handle = FallbackHandleNew(static_cast<int32_t>(size));
    if (handle != nullptr) std::memcpy(*handle, *block, size);
    return handle;
}
