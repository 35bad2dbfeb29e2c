// The process's executable file as the emulation serves it: a path and the bytes of its version
// resource (as a resource compiler writes them), none at first. Tests install the file the
// version reading should find.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

void SetEmulatedExecutable(const std::string& path, const std::vector<uint8_t>& versionResource);
// Makes the version-data size query report `size` instead of what the data needs; nullopt ends
// the override.
void OverrideVersionDataSize(std::optional<uint32_t> size);

}  // namespace platform
