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

// Parsed once, on first use. An entry that does not fit the image ends the table.
const std::vector<ResourceEntry>& ResourceTable();

}  // namespace platform
