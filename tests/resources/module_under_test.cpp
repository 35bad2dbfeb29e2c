/*
 * Locates the module whose resources are tested, copies single resources out of it, and lists
 * those it should hold.
 */
#include "tests/resources/module_under_test.h"

#ifdef _WIN32
#include <windows.h>
#endif

const char* ModuleFilePath() {
    return VEXA_MODULE_FILE;
}

void* ModuleUnderTest() {
#ifdef _WIN32
    // As data: the resources are read without running the module's code.
    static HMODULE module = LoadLibraryExA(ModuleFilePath(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    return module;
#else
    // There is no module to load here; the look-up receives null.
    return nullptr;
#endif
}

std::vector<std::uint8_t> ModuleResource(platform::ResourceName type, platform::ResourceName name) {
    std::optional<platform::ResourceData> found =
        platform::FindModuleResource(ModuleUnderTest(), type, name);
    // A missing resource and one of zero size both come back empty.
    if (!found) return {};
    return std::vector<std::uint8_t>(found->bytes, found->bytes + found->size);
}

// By that rule block 1001 holds ids 16000 to 16015, and blocks 1062 and 1063 together hold 16976
// to 17007.
ResourceSet ExpectedResources() {
    // String blocks hold ids 16 * (block - 1) to 16 * block - 1.
    return {{"PIPL", "16000"}, {"AETE", "16000"},    {"16", "1"},
            {"5", "16000"},    {"5", "VEXAPLPARAM"}, {"4", "VEXAPLMENU"},
            {"6", "1001"},     {"6", "1062"},        {"6", "1063"}};
}
