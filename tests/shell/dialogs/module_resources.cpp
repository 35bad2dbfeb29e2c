/*
 * Swaps ModuleInstance for the handle of the binary that contains DestroyTestWindow, and restores
 * the saved one on destruction.
 */
#include "platform/library_handle.h"
#include "shell/module_entry.h"
#include "tests/shell/dialogs/dialog_driver.h"

namespace dialogtest {

ModuleResources::ModuleResources() : saved(ModuleInstance) {
    ModuleInstance = platform::LibraryHandleOf(reinterpret_cast<const void*>(&DestroyTestWindow));
}

ModuleResources::~ModuleResources() {
    ModuleInstance = saved;
}

}  // namespace dialogtest
