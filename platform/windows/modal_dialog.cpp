// Modal dialogs through user32, and the module's activation context.
#include "platform/modal_dialog.h"

#include <windows.h>

namespace platform {

namespace {

// The procedure and parameter of a dialog being opened; the dialog keeps a pointer to it from
// its init message on, so the platform's procedure can pass every message on.
struct Binding {
    DialogProcedure procedure;
    intptr_t parameter;
};

INT_PTR CALLBACK Forward(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        Binding* binding = reinterpret_cast<Binding*>(lParam);
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        return binding->procedure(dialog, message, wParam, binding->parameter);
    }
    Binding* binding = reinterpret_cast<Binding*>(GetWindowLongPtrA(dialog, DWLP_USER));
    // Messages before the init message (the font, the creation) get the platform's handling.
    if (binding == nullptr) return FALSE;
    return binding->procedure(dialog, message, wParam, lParam);
}

bool ManifestMissing(DWORD error) {
    return error == ERROR_RESOURCE_TYPE_NOT_FOUND || error == ERROR_RESOURCE_NAME_NOT_FOUND ||
           error == ERROR_RESOURCE_DATA_NOT_FOUND || error == ERROR_RESOURCE_LANG_NOT_FOUND;
}

}  // namespace

intptr_t RunModalDialog(void* module, int32_t id, Window owner, DialogProcedure procedure,
                        intptr_t parameter) {
    Binding binding{procedure, parameter};
    return DialogBoxParamA(static_cast<HINSTANCE>(module), MAKEINTRESOURCEA(id),
                           static_cast<HWND>(owner), Forward, reinterpret_cast<LPARAM>(&binding));
}

void EndModalDialog(Window dialog, intptr_t result) {
    EndDialog(static_cast<HWND>(dialog), result);
}

ModuleActivation::ModuleActivation(void* module) {
    ACTCTXA description{};
    description.cbSize = sizeof description;
    description.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
    description.hModule = static_cast<HMODULE>(module);
    description.lpResourceName = MAKEINTRESOURCEA(2);  // a library's own manifest
    HANDLE made = CreateActCtxA(&description);
    if (made == INVALID_HANDLE_VALUE) {
        usable = ManifestMissing(GetLastError());
        return;
    }
    ULONG_PTR activated = 0;
    if (!ActivateActCtx(made, &activated)) {
        ReleaseActCtx(made);
        return;
    }
    context = made;
    cookie = activated;
    usable = true;
}

ModuleActivation::~ModuleActivation() {
    if (context == nullptr) return;
    DeactivateActCtx(0, cookie);
    ReleaseActCtx(context);
}

}  // namespace platform
