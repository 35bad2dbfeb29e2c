// Modal dialogs through user32, and the module's activation context.
#include "platform/modal_dialog.h"

#include <windows.h>

namespace platform {

namespace {

// A dialog being run: its procedure and parameter, and from its init message on its window,
// which keeps a pointer to this so that the platform's procedure can pass every message on.
struct Binding {
    DialogProcedure procedure;
    intptr_t parameter;
    HWND dialog = nullptr;
    Binding* outer = nullptr;  // the dialog this one was opened over, if any
};

// The dialogs running on the host's thread, innermost first.
Binding* running = nullptr;

INT_PTR CALLBACK Forward(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        Binding* binding = reinterpret_cast<Binding*>(lParam);
        binding->dialog = dialog;
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        return binding->procedure(dialog, message, wParam, binding->parameter);
    }
    Binding* binding = reinterpret_cast<Binding*>(GetWindowLongPtrA(dialog, DWLP_USER));
    // Messages before the init message (the font, the creation) get the platform's handling.
    if (binding == nullptr) return FALSE;
    return binding->procedure(dialog, message, wParam, lParam);
}

Binding* DialogOf(HWND window) {
    for (Binding* binding = running; binding != nullptr; binding = binding->outer) {
        if (binding->dialog != nullptr &&
            (window == binding->dialog || IsChild(binding->dialog, window)))
            return binding;
    }
    return nullptr;
}

// The dialog manager takes Enter and Escape before any window sees them: Enter presses the
// focused push button or the default one, Escape sends Cancel. The dialog's procedure gets them
// first, as the characters they type; the dialog manager acts on those the procedure leaves.
LRESULT CALLBACK KeysFirst(int code, WPARAM wParam, LPARAM lParam) {
    const MSG* message = reinterpret_cast<const MSG*>(lParam);
    if (code == MSGF_DIALOGBOX && message->message == WM_KEYDOWN &&
        (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE)) {
        const WPARAM character = message->wParam == VK_RETURN ? '\r' : 0x1B;
        Binding* binding = DialogOf(message->hwnd);
        if (binding != nullptr &&
            binding->procedure(binding->dialog, WM_CHAR, character, message->lParam) != 0)
            return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool ManifestMissing(DWORD error) {
    return error == ERROR_RESOURCE_TYPE_NOT_FOUND || error == ERROR_RESOURCE_NAME_NOT_FOUND ||
           error == ERROR_RESOURCE_DATA_NOT_FOUND || error == ERROR_RESOURCE_LANG_NOT_FOUND;
}

}  // namespace

intptr_t RunModalDialog(void* module, int32_t id, Window owner, DialogProcedure procedure,
                        intptr_t parameter) {
    Binding binding{procedure, parameter, nullptr, running};
    running = &binding;
    // The outermost dialog's key filter serves the dialogs opened over it too.
    HHOOK keys = binding.outer == nullptr
                     ? SetWindowsHookExA(WH_MSGFILTER, KeysFirst, nullptr, GetCurrentThreadId())
                     : nullptr;
    const intptr_t result =
        DialogBoxParamA(static_cast<HINSTANCE>(module), MAKEINTRESOURCEA(id),
                        static_cast<HWND>(owner), Forward, reinterpret_cast<LPARAM>(&binding));
    if (keys != nullptr) UnhookWindowsHookEx(keys);
    running = binding.outer;
    // A dialog that never got its init message was not shown, whatever the platform returned
    // (0 for an owner that is no window).
    return binding.dialog != nullptr ? result : -1;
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
