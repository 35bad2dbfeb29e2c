// Message boxes answered by the installed hook, or with OK.
#include "platform/message_box.h"

#include <utility>

#include "platform/linux/user_input.h"

namespace platform {

namespace {

MessageBoxHook& Hook() {
    static MessageBoxHook hook;
    return hook;
}

}  // namespace

void SetMessageBoxHook(MessageBoxHook hook) {
    Hook() = std::move(hook);
}

std::vector<uint32_t>& AlertSounds() {
    static std::vector<uint32_t> sounds;
    return sounds;
}

int32_t ShowMessageBox(Window owner, const char* text, uint32_t style) {
    constexpr int32_t kOk = 1;
    return Hook() ? Hook()(owner, text, style) : kOk;
}

void PlayAlertSound(uint32_t style) {
    AlertSounds().push_back(style);
}

}  // namespace platform
