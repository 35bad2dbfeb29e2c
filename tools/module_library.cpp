// Loading a module: LoadLibrary on Windows, dlopen elsewhere.
#include "tools/module_library.h"

#include <stdexcept>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace host {

#if defined(_WIN32)

// Opens a module file and looks up its exported PluginMain, with one constructor and destructor
// pair per platform. The entry point may be called only while the object holding the library
// lives.
ModuleLibrary::ModuleLibrary(const std::string& path) {
    HMODULE module = LoadLibraryA(path.c_str());
    if (module == nullptr)
        throw std::runtime_error("cannot load " + path + " (error " +
                                 std::to_string(GetLastError()) + ")");
    library = module;
    entry =
        reinterpret_cast<EntryPoint>(reinterpret_cast<void*>(GetProcAddress(module, "PluginMain")));
    if (entry == nullptr) {
        // A constructor that throws gets no destructor call, so the library is released here.
        FreeLibrary(module);
        throw std::runtime_error(path + " exports no PluginMain");
    }
}

ModuleLibrary::~ModuleLibrary() {
    FreeLibrary(static_cast<HMODULE>(library));
}

#else

ModuleLibrary::ModuleLibrary(const std::string& path) {
    // RTLD_NOW makes unresolved symbols fail here, with a message, instead of at a later call.
    library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) throw std::runtime_error("cannot load " + path + ": " + dlerror());
    entry = reinterpret_cast<EntryPoint>(dlsym(library, "PluginMain"));
    if (entry == nullptr) {
        dlclose(library);
        throw std::runtime_error(path + " exports no PluginMain");
    }
}

ModuleLibrary::~ModuleLibrary() {
    dlclose(library);
}

#endif

}  // namespace host
