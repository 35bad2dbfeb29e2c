// Modal dialogs from a module's dialog templates, driven by a dialog procedure.
#pragma once

#include <cstdint>

#include "platform/window.h"

namespace platform {

// Returns non-zero when it handled the message.
using DialogProcedure = intptr_t (*)(Window dialog, uint32_t message, uintptr_t wParam,
                                     intptr_t lParam);

// Messages a dialog procedure receives, numbered as the platform numbers them.
constexpr uint32_t kInitDialogMessage = 0x0110;
constexpr uint32_t kCommandMessage = 0x0111;
constexpr uint32_t kCharMessage = 0x0102;
constexpr uint32_t kLeftButtonDownMessage = 0x0201;

// Runs dialog template `id` of `module` modally over `owner` (null for none); the procedure gets
// `parameter` with the init message. Returns the result passed to EndModalDialog, or -1 when the
// dialog cannot be shown (no such template, no resources, an owner that is no window). The
// Enter and Escape keys reach the procedure as character messages before the dialog manager
// acts on them; it presses its buttons only for those the procedure does not handle.
intptr_t RunModalDialog(void* module, int32_t id, Window owner, DialogProcedure procedure,
                        intptr_t parameter);

// Ends the modal dialog once its procedure returns.
void EndModalDialog(Window dialog, intptr_t result);

// The module's own activation context for the life of the object: the one its manifest
// resource describes, or the default context when it has no manifest. Usable() is false when a
// manifest's context cannot be activated.
class ModuleActivation {
  public:
    explicit ModuleActivation(void* module);
    ~ModuleActivation();
    ModuleActivation(const ModuleActivation&) = delete;
    ModuleActivation& operator=(const ModuleActivation&) = delete;

    bool Usable() const { return usable; }

  private:
    bool usable = false;
    [[maybe_unused]] void* context = nullptr;  // the activated context; none on Linux
    [[maybe_unused]] uintptr_t cookie = 0;
};

}  // namespace platform
