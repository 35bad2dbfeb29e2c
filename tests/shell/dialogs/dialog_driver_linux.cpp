// The test driver over the emulation's hooks and windows.
#if !defined(_WIN32)

#include "tests/shell/dialogs/dialog_driver.h"

#include "platform/dialog_item.h"
#include "platform/linux/user_input.h"
#include "platform/linux/window_registry.h"
#include "platform/message_box.h"

namespace dialogtest {

namespace {

constexpr uint32_t kThreeStateBox = 5;  // BS_3STATE
// Masks a box style down to its icon nibble: 0x31, a warning icon with OK and Cancel, becomes
// 0x30. Button and default-button bits never reach ShownBox::icon.
constexpr uint32_t kIconBits = 0xF0;

}  // namespace

BoxWatch::BoxWatch() {
    // The hook holds a bare `this`, so the watch must stay where it was built (copying is
    // deleted), and the destructor must remove the hook before the object goes.
    platform::SetMessageBoxHook([this](platform::Window owner, const char* text, uint32_t style) {
        boxes.push_back(ShownBox{owner, text, style & kIconBits});
        // 1 is IDOK, the answer the caller of the message box gets.
        return 1;
    });
}

BoxWatch::~BoxWatch() {
    platform::SetMessageBoxHook(nullptr);
}

DialogScript::DialogScript(std::vector<Input> script) : inputs(std::move(script)) {
    // Runs when a dialog has opened: it first records what the dialog shows, then hands back the
    // inputs as a queue. The text is cut at 511 characters by the buffer.
    platform::SetDialogOpenedHook([this](platform::Window dialog) {
        run.opened = true;
        run.owner = platform::ParentWindow(dialog);
        platform::WindowRectOnScreen(dialog, &run.rect);
        char text[512];
        platform::GetDialogItemText(dialog, 3, text, sizeof text);
        run.text = text;
        std::vector<platform::DialogInput> queued;
        for (const Input& input : inputs)
            queued.push_back({input.message, input.wParam, 0});
        return queued;
    });
}

DialogScript::~DialogScript() {
    platform::SetDialogOpenedHook(nullptr);
}

const DialogRun& DialogScript::Run() {
    // The count is fetched here, not in the hook, because inputs are delivered after the hook
    // returns. If no dialog opened, the result is 0 rather than a count from an earlier dialog.
    run.delivered = run.opened ? platform::LastDialogInputsDelivered() : 0;
    return run;
}

DialogFailure::DialogFailure() {
    platform::RefuseModalDialogs(true);
}

DialogFailure::~DialogFailure() {
    platform::RefuseModalDialogs(false);
}

platform::Window CreateTestWindow(platform::Window owner, const platform::WindowRect& rect,
                                  bool systemMenu) {
    return platform::CreateEmulatedWindow(owner, rect, rect,
                                          systemMenu ? platform::kSystemMenuStyle : 0);
}

void DestroyTestWindow(platform::Window window) {
    platform::DestroyEmulatedWindow(window);
}

ItemDialog::ItemDialog() {
    platform::EmulatedWindow* dialog = platform::CreateEmulatedWindow(
        nullptr, {100, 100, 500, 400}, {103, 122, 497, 397}, platform::kVisibleStyle);
    window = dialog;
    for (int16_t id : {kEdit, kButton, kOtherButton})
        platform::AddEmulatedItem(dialog, id, platform::kVisibleStyle, "");
    for (int16_t id = kFirstBox; id <= kLastBox; ++id)
        platform::AddEmulatedItem(dialog, id, platform::kVisibleStyle | kThreeStateBox, "");
    platform::AddEmulatedItem(dialog, kHighestBox, platform::kVisibleStyle | kThreeStateBox, "");
}

ItemDialog::~ItemDialog() {
    platform::DestroyEmulatedWindow(window);
}

bool ItemDialog::Visible(int16_t item) const {
    // The look-up result is dereferenced unchecked, here and in the queries below, so `item` must
    // be one of the identifiers added by the constructor.
    return platform::FindEmulatedItem(window, item)->visible;
}

bool ItemDialog::Enabled(int16_t item) const {
    return platform::FindEmulatedItem(window, item)->enabled;
}

bool ItemDialog::Focused(int16_t item) const {
    return platform::EmulatedFocus() == platform::FindEmulatedItem(window, item);
}

bool ItemDialog::IsDefaultButton(int16_t item) const {
    const platform::EmulatedWindow* found = platform::FindEmulatedItem(window, item);
    // The button type alone is not enough: the item must also have been redrawn, or a user would
    // not see the new default border.
    return found->buttonType == platform::kDefaultButtonType && found->redraws > 0;
}

bool ItemDialog::WholeTextSelected(int16_t item) const {
    const platform::EmulatedWindow* found = platform::FindEmulatedItem(window, item);
    // An end of -1 is the Win32 convention for selecting up to the end of the text, whatever its
    // length.
    return found->selectionStart == 0 && found->selectionEnd == -1;
}

}  // namespace dialogtest

#endif
