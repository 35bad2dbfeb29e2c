// Module resources through the Win32 resource functions.
#include "platform/resource.h"

#include <windows.h>

namespace platform {

namespace {

// Numeric names must fit 16 bits, because MAKEINTRESOURCEA keeps just the low word: 65537 would
// otherwise look up resource 1.
bool IsValid(ResourceName name) {
    return name.IsText() || (name.Number() >= 1 && name.Number() <= 0xFFFF);
}

LPCSTR Win32Name(ResourceName name) {
    return name.IsText() ? name.Text() : MAKEINTRESOURCEA(name.Number());
}

}  // namespace

std::optional<ResourceData> FindModuleResource(void* module, ResourceName type, ResourceName name) {
    if (!IsValid(type) || !IsValid(name)) return std::nullopt;
    HMODULE instance = static_cast<HMODULE>(module);
    // FindResourceA takes the name before the type, the reverse of this function's own parameters.
    HRSRC found = FindResourceA(instance, Win32Name(name), Win32Name(type));
    if (found == nullptr) return std::nullopt;
    HGLOBAL loaded = LoadResource(instance, found);
    // LockResource only yields a pointer into the loaded module, so there is no matching unlock or
    // free.
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) return std::nullopt;
    return ResourceData{static_cast<const std::uint8_t*>(bytes), SizeofResource(instance, found)};
}

int LoadModuleString(void* module, int id, char* buffer, int size) {
    if (buffer == nullptr || size < 1) return 0;
    // Emptied first so that an id out of range or absent from the table still leaves a terminated
    // string.
    buffer[0] = '\0';
    if (id < 0 || id > 0xFFFF) return 0;
    return LoadStringA(static_cast<HINSTANCE>(module), static_cast<UINT>(id), buffer, size);
}

}  // namespace platform
