// Reads what the tests check in a 64-bit Windows module file: its export directory, the
// libraries it imports, and its resource directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PeName {
    int number;        // when text is empty
    std::string text;  // ASCII
};

struct PeResource {
    PeName type;
    PeName name;
    std::uint16_t language;
    std::vector<std::uint8_t> bytes;
};

struct PeExport {
    std::string name;
    std::uint32_t ordinal;
};

struct PeFile {
    std::string exportName;  // the module's name in its export directory
    std::uint32_t exportedFunctions = 0;
    std::vector<PeExport> exports;  // the named ones
    std::vector<std::string> imports;
    std::vector<PeResource> resources;
};

// Throws std::out_of_range or std::runtime_error when the file is not a 64-bit module.
PeFile ReadPeFile(const std::string& path);
