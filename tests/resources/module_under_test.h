// The module whose resources the tests read: on Windows the built VEXAPL.qzf, loaded as a data
// file; on Linux the resource table linked into this program.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/resource.h"

// The Windows build's module file (set by the build).
const char* ModuleFilePath();

void* ModuleUnderTest();

// The bytes of a resource of the module under test; empty when it has none.
std::vector<std::uint8_t> ModuleResource(platform::ResourceName type, platform::ResourceName name);
