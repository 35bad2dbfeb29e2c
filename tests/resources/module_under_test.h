// The module whose resources the tests read: on Windows the built VEXAPL.qzf, loaded as a data
// file; on Linux the resource table linked into this program.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/resource.h"

// The Windows build's module file (set by the build).
const char* ModuleFilePath();

void* ModuleUnderTest();

// The bytes of a resource of the module under test; empty when it has none.
std::vector<std::uint8_t> ModuleResource(platform::ResourceName type, platform::ResourceName name);

// Every resource the module holds, each in US English, as pairs of type and name.
using ResourceSet = std::set<std::pair<std::string, std::string>>;
ResourceSet ExpectedResources();
constexpr std::uint16_t kUsEnglish = 1033;

// A type or name as text: the number, or the text itself.
template <typename Key>
std::string Describe(const Key& key) {
    return key.text.empty() ? std::to_string(key.number) : key.text;
}
