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
    return nullptr;
#endif
}

std::vector<std::uint8_t> ModuleResource(platform::ResourceName type, platform::ResourceName name) {
    std::optional<platform::ResourceData> found =
        platform::FindModuleResource(ModuleUnderTest(), type, name);
    if (!found) return {};
    return std::vector<std::uint8_t>(found->bytes, found->bytes + found->size);
}
