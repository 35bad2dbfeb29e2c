// A dialog template resource in the platform's classic format, read into its parts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/resource.h"

namespace platform {

struct DialogTemplateItem {
    uint32_t style;
    int16_t x, y, width, height;  // dialog units
    int32_t id;
    std::string caption;  // ANSI code page; empty for a numbered caption
};

struct DialogTemplate {
    uint32_t style;
    int16_t x, y, width, height;
    std::string title;
    std::vector<DialogTemplateItem> items;
};

// False for data that is not a complete classic template.
bool ReadDialogTemplate(const ResourceData& data, DialogTemplate* dialog);

}  // namespace platform
