// Module resources from the resource table compiled into the binary.
#include "platform/resource.h"

#include <algorithm>

#include "platform/linux/ansi_code_page.h"
#include "platform/linux/resource_table.h"

namespace platform {

namespace {

std::uint32_t ReadU16(const std::uint8_t* bytes) {
    return bytes[0] | (bytes[1] << 8);
}

}  // namespace

std::optional<ResourceData> FindModuleResource(void*, ResourceName type, ResourceName name) {
    for (const ResourceEntry& entry : ResourceTable()) {
        if (entry.type.Matches(type) && entry.name.Matches(name)) return entry.data;
    }
    return std::nullopt;
}

// Strings are stored sixteen to a block: block id / 16 + 1 holds string id in place id % 16,
// each as a 16-bit length and that many UTF-16 units.
int LoadModuleString(void* module, int id, char* buffer, int size) {
    if (buffer == nullptr || size < 1) return 0;
    buffer[0] = '\0';
    if (id < 0 || id > 0xFFFF) return 0;
    std::optional<ResourceData> block = FindModuleResource(module, kStringResource, id / 16 + 1);
    if (!block) return 0;
    std::uint32_t offset = 0;
    for (int place = 0; place < id % 16; ++place) {
        if (block->size - offset < 2) return 0;
        offset += 2 + 2 * ReadU16(block->bytes + offset);
        if (offset > block->size) return 0;
    }
    if (block->size - offset < 2) return 0;
    const std::uint8_t* units = block->bytes + offset + 2;
    std::uint32_t length = std::min(ReadU16(units - 2), (block->size - offset - 2) / 2);
    int copied = static_cast<int>(std::min(length, std::uint32_t(size - 1)));
    for (int i = 0; i < copied; ++i) {
        buffer[i] = AnsiFromUtf16(static_cast<char16_t>(ReadU16(units + 2 * i)));
    }
    buffer[copied] = '\0';
    return copied;
}

}  // namespace platform
