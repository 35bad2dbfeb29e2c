// Modal dialogs of the emulation: the window and its items come from the module's template, the
// dialog procedure gets the init message and then the inputs of the opened hook, one by one,
// until it ends the dialog. There are no activation contexts: every module runs under the
// default one.
#include "platform/modal_dialog.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "platform/linux/dialog_template.h"
#include "platform/linux/user_input.h"
#include "platform/linux/window_registry.h"

namespace platform {

namespace {

// Dialog units to pixels for the template's 8-point font: 6 by 13 pixels of average character.
constexpr int32_t kBaseUnitX = 6;
constexpr int32_t kBaseUnitY = 13;
constexpr int32_t kFrame = 3;
constexpr int32_t kCaptionHeight = 19;
constexpr uint32_t kCaptionStyle = 0x00C00000;  // WS_CAPTION

struct ModalRun {
    EmulatedWindow* dialog;
    bool ended = false;
    intptr_t result = 0;
};

struct ModalState {
    std::deque<ModalRun*> running;  // innermost last
    DialogOpenedHook opened;
    int32_t lastDelivered = 0;
    bool refuse = false;
};

ModalState& State() {
    static ModalState state;
    return state;
}

EmulatedWindow* CreateDialogWindow(const DialogTemplate& form, Window owner) {
    WindowRect origin{0, 0, 0, 0};
    if (!ClientRectOnScreen(owner, &origin)) origin = EmulatedDesktop()->client;
    const int32_t left = origin.left + form.x * kBaseUnitX / 4;
    const int32_t top = origin.top + form.y * kBaseUnitY / 8;
    const int32_t caption = (form.style & kCaptionStyle) == kCaptionStyle ? kCaptionHeight : 0;
    const WindowRect client{left + kFrame, top + kFrame + caption,
                            left + kFrame + form.width * kBaseUnitX / 4,
                            top + kFrame + caption + form.height * kBaseUnitY / 8};
    const WindowRect whole{left, top, client.right + kFrame, client.bottom + kFrame};
    EmulatedWindow* dialog = CreateEmulatedWindow(owner, whole, client, form.style);
    dialog->text = form.title;
    for (const DialogTemplateItem& item : form.items)
        AddEmulatedItem(dialog, item.id, item.style, item.caption);
    return dialog;
}

void Deliver(ModalRun& run, DialogProcedure procedure, std::vector<DialogInput> inputs) {
    int32_t delivered = 0;
    for (const DialogInput& input : inputs) {
        if (run.ended) break;
        procedure(run.dialog, input.message, input.wParam, input.lParam);
        ++delivered;
    }
    State().lastDelivered = delivered;
    if (!run.ended) run.result = kNoInputLeft;
}

}  // namespace

void SetDialogOpenedHook(DialogOpenedHook hook) {
    State().opened = std::move(hook);
}

int32_t LastDialogInputsDelivered() {
    return State().lastDelivered;
}

void RefuseModalDialogs(bool refuse) {
    State().refuse = refuse;
}

intptr_t RunModalDialog(void* module, int32_t id, Window owner, DialogProcedure procedure,
                        intptr_t parameter) {
    std::optional<ResourceData> data = FindModuleResource(module, kDialogResource, id);
    DialogTemplate form;
    if (State().refuse || !data || !ReadDialogTemplate(*data, &form)) return -1;
    // As on the platform, an owner that is no longer a window leaves the dialog unshown.
    if (owner != nullptr && FindEmulatedWindow(owner) == nullptr) return -1;
    ModalRun run{CreateDialogWindow(form, owner)};
    State().running.push_back(&run);
    procedure(run.dialog, kInitDialogMessage, 0, parameter);
    std::vector<DialogInput> inputs;
    if (!run.ended && State().opened) inputs = State().opened(run.dialog);
    Deliver(run, procedure, std::move(inputs));
    State().running.pop_back();
    DestroyEmulatedWindow(run.dialog);
    return run.result;
}

void EndModalDialog(Window dialog, intptr_t result) {
    for (ModalRun* run : State().running) {
        if (run->dialog != dialog) continue;
        run->ended = true;
        run->result = result;
    }
}

ModuleActivation::ModuleActivation(void*) : usable(true) {}

ModuleActivation::~ModuleActivation() = default;

}  // namespace platform
