// The Linux build's resource table: the entries of the embedded .res image, in image order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/resource.h"

namespace platform {

// A type or name as the image stores it: a number, or a text when `text` is not empty.
struct ResourceKey {
    int number = 0;
    std::string text;

    bool Matches(ResourceName wanted) const;
};

struct ResourceEntry {
    ResourceKey type;
    ResourceKey name;
    std::uint16_t language = 0;
    ResourceData data{};
};

// The entries of a .res image; an entry that does not fit the image ends the list.
std::vector<ResourceEntry> ParseResourceImage(const unsigned char* image, std::size_t size);

// The module's own image, parsed once, on first use.
const std::vector<ResourceEntry>& ResourceTable();

}  // namespace platform
