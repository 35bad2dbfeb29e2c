#include "shell/dialogs/about_box.h"

#include "platform/dialog_item.h"
#include "platform/modal_dialog.h"
#include "resources/resource_ids.h"
#include "shell/dialogs/alerts.h"
#include "shell/dialogs/centre_dialog.h"
#include "shell/dialogs/dialog_items.h"
#include "shell/strings/c_string.h"
#include "shell/suite_ref.h"

namespace {

constexpr int16_t kOkItem = 1;
constexpr int16_t kCancelItem = 2;
constexpr int16_t kTextItem = 3;
constexpr int16_t kFirstLinkItem = 4;
constexpr int16_t kSecondLinkItem = 5;

constexpr uintptr_t kEnter = 13;
constexpr uintptr_t kEscape = 27;

// The link buttons' captions are host names; the address adds the scheme. A host that cannot
// give the file-list suite, or gives one without the procedure, leaves the click unanswered.
void OpenLink(platform::Window dialog, int16_t item) {
    constexpr size_t kAddressBytes = 256;
    constexpr size_t kAddressLimit = 255;  // 254 characters and the zero
    char address[kAddressBytes] = "http://";
    char caption[kAddressBytes];
    platform::GetDialogItemText(dialog, item, caption, kAddressBytes);
    CStringAppendBounded(address, caption, kAddressLimit);
    try {
        const FileListSuite4* suite = FileListRef.Get();
        if (suite != nullptr && suite->browseAddress != nullptr) suite->browseAddress(address);
    } catch (...) {
        // The acquisition failed: nothing to hand the address to.
    }
}

void ShowAboutText(platform::Window dialog) {
    PString text;
    LoadModulePString(VEXA_ABOUT_TEXT_STRING, text);
    SetItemPString(dialog, kTextItem, text);
}

intptr_t OnCommand(platform::Window dialog, int16_t item) {
    switch (item) {
        case kOkItem:
        case kCancelItem:
            platform::EndModalDialog(dialog, 0);
            return 1;
        case kFirstLinkItem:
        case kSecondLinkItem:
            OpenLink(dialog, item);
            return 1;
        default:
            return 0;
    }
}

}  // namespace

intptr_t AboutDialogProc(platform::Window dialog, uint32_t message, uintptr_t wParam,
                         intptr_t /*lParam*/) {
    switch (message) {
        case platform::kInitDialogMessage:
            CentreDialog(dialog);
            ShowAboutText(dialog);
            return 1;
        case platform::kCharMessage: {
            // Every character is swallowed; Enter and Escape also close the box.
            const uintptr_t character = wParam & 0xFF;
            if (character == kEnter || character == kEscape) platform::EndModalDialog(dialog, 0);
            return 1;
        }
        case platform::kLeftButtonDownMessage:
            platform::EndModalDialog(dialog, 0);
            return 1;
        case platform::kCommandMessage:
            return OnCommand(dialog, static_cast<int16_t>(wParam & 0xFFFF));
        default:
            return 0;
    }
}

int32_t ShowAboutBox(const AboutRecord& record) {
    // The host's platform data starts with its window; without it the box has no owner.
    const platform::Window owner = record.platformData != nullptr
                                       ? *static_cast<platform::Window*>(record.platformData)
                                       : nullptr;
    void* module = LookupModuleInstance(nullptr);
    platform::ModuleActivation activation(module);
    if (!activation.Usable()) return -1;
    return static_cast<int32_t>(
        platform::RunModalDialog(module, VEXA_ABOUT_DIALOG_ID, owner, AboutDialogProc, 0));
}
