// A module file loaded by path, and its exported entry point.
#pragma once

#include <cstdint>
#include <string>

namespace host {

using EntryPoint = void (*)(int16_t selector, void* record, intptr_t* data, int16_t* result);

class ModuleLibrary {
  public:
    // Throws std::runtime_error when the file cannot be loaded or exports no PluginMain.
    explicit ModuleLibrary(const std::string& path);
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    EntryPoint Entry() const { return entry; }

  private:
    void* library = nullptr;
    EntryPoint entry = nullptr;
};

}  // namespace host
