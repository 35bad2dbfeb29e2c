/*
 * Holds an executable's version data in one block and hands out pointers into it, which live only
 * as long as the object. The caller constructs it, checks Allocated, then calls Read before asking
 * for values. Lookups by query pass through the bounds check in Value, while TextAfterKey checks
 * positions found by scanning itself.
 */
#include "shell/host_identity/version_data.h"

#include <cstring>
#include <new>

#include "platform/version_info.h"

VersionData::VersionData(uint32_t size) : size(size) {
    try {
        bytes.reset(new uint8_t[size + 1]());
    } catch (const std::bad_alloc&) {
        // Allocated() tells the caller.
    }
}

bool VersionData::Read(const char* path) {
    return platform::ReadVersionData(path, size, bytes.get());
}

const uint8_t* VersionData::Value(const char* query, uint32_t* length) {
    const void* value = nullptr;
    if (!platform::QueryVersionValue(bytes.get(), query, &value, length)) return nullptr;
    const uint8_t* at = static_cast<const uint8_t*>(value);
    const uint8_t* begin = bytes.get();
    // The start is tested first, so the subtraction that gives the room left cannot go negative.
    if (at < begin || at > begin + size || *length > static_cast<uint32_t>(begin + size - at))
        return nullptr;
    return at;
}

const FixedFileInfo* VersionData::FixedInfo() {
    uint32_t length = 0;
    const uint8_t* value = Value("\\", &length);
    if (value == nullptr || length < sizeof(FixedFileInfo)) return nullptr;
    const FixedFileInfo* info = reinterpret_cast<const FixedFileInfo*>(value);
    return info->signature == kFixedFileInfoSignature ? info : nullptr;
}

uint32_t VersionData::TranslationKey() {
    constexpr uint32_t kEnglishUnitedStates = 0x04090000;
    uint32_t length = 0;
    const uint8_t* value = Value("\\VarFileInfo\\Translation", &length);
    if (value == nullptr || length < 4) return kEnglishUnitedStates;
    // Both words are little-endian: bytes 09 04 B0 04 give 0x040904B0.
    const uint32_t language = value[0] | value[1] << 8;
    const uint32_t codePage = value[2] | value[3] << 8;
    return language << 16 | codePage;
}

const char* VersionData::Text(const char* query) {
    uint32_t length = 0;
    const uint8_t* value = Value(query, &length);
    if (value == nullptr) return nullptr;
    // The reported length is not used: the terminator is looked for up to the end of the block.
    const uint8_t* end = bytes.get() + size;
    // The text ends inside the data, not on the spare byte.
    if (std::memchr(value, 0, static_cast<size_t>(end - value)) == nullptr) return nullptr;
    return reinterpret_cast<const char*>(value);
}

const char* VersionData::TextAfterKey(int32_t position, int32_t offset) const {
    const int64_t start = int64_t{position} + offset;
    // The sum is formed in 64 bits so it cannot overflow. With start + 1 inside the data, start +
    // 2 is at most the spare zero byte, which reads as an empty text.
    if (position < 0 || start + 1 >= size) return nullptr;
    return reinterpret_cast<const char*>(bytes.get() + (bytes[start + 1] == 0 ? start + 2 : start));
}
