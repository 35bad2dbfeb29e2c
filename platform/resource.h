// Resources of a module file, looked up by type and name. On Windows they come from the module's
// resource section; on Linux the module's resources are compiled into a table in the binary.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// A resource type or a resource's name: a number, or a text compared without regard to case.
class ResourceName {
  public:
    constexpr ResourceName(int number) : number_(number) {}
    constexpr ResourceName(const char* text) : text_(text) {}

    constexpr bool IsText() const { return text_ != nullptr; }
    constexpr int Number() const { return number_; }
    constexpr const char* Text() const { return text_; }

  private:
    int number_ = 0;
    const char* text_ = nullptr;
};

// The standard resource types of a module file.
constexpr ResourceName kMenuResource = 4;
constexpr ResourceName kDialogResource = 5;
constexpr ResourceName kStringResource = 6;
constexpr ResourceName kVersionResource = 16;

// A resource's bytes; they stay valid as long as the module is loaded.
struct ResourceData {
    const std::uint8_t* bytes;
    std::uint32_t size;
};

// Finds the resource `name` of `type` in `module`, the module's instance handle. Numbers outside
// 1 to 65535 name no resource. The Linux build has one table per binary and ignores `module`.
std::optional<ResourceData> FindModuleResource(void* module, ResourceName type, ResourceName name);

// Loads string `id` of the module's string table in the ANSI code page into `buffer` of `size`
// bytes: at most size - 1 characters and a terminating zero. Returns the number of characters
// copied; 0 with an empty buffer for an id the table does not hold. A null buffer or a size
// below 1 gets nothing written and the result 0.
int LoadModuleString(void* module, int id, char* buffer, int size);

}  // namespace platform
