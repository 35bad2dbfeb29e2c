/*
 * Owns the emulated windows and decides which handles are valid. Created windows go into a set of
 * live pointers, and FindEmulatedWindow checks handles against it before other functions use them.
 * Dialog items are owned by their dialog and stay outside that set, so they are reached through
 * FindEmulatedItem. The desktop is a static object, also outside the set, and is never deleted. A
 * single focus pointer is shared by all windows.
 */
#include "platform/linux/window_registry.h"

#include <algorithm>
#include <unordered_set>

namespace platform {

namespace {

std::unordered_set<EmulatedWindow*>& LiveWindows() {
    static std::unordered_set<EmulatedWindow*> live;
    return live;
}

// Must run before the window is deleted: its items go with it, and the focus may point at either.
void ForgetFocusWithin(EmulatedWindow* window) {
    EmulatedWindow*& focus = EmulatedFocus();
    if (focus == window) focus = nullptr;
    for (auto& item : window->items) {
        if (focus == item.get()) focus = nullptr;
    }
}

}  // namespace

EmulatedWindow* EmulatedDesktop() {
    static EmulatedWindow desktop = [] {
        EmulatedWindow screen;
        screen.rect = WindowRect{0, 0, kEmulatedScreenWidth, kEmulatedScreenHeight};
        screen.client = screen.rect;
        return screen;
    }();
    return &desktop;
}

// Returns a reference, so callers set the focus by assigning to the result.
EmulatedWindow*& EmulatedFocus() {
    static EmulatedWindow* focus = nullptr;
    return focus;
}

EmulatedWindow* CreateEmulatedWindow(Window owner, const WindowRect& rect, const WindowRect& client,
                                     uint32_t style) {
    EmulatedWindow* window = new EmulatedWindow;
    // An unknown owner leaves the window without a parent.
    window->parent = FindEmulatedWindow(owner);
    window->rect = rect;
    window->client = client;
    window->style = style;
    window->visible = (style & kVisibleStyle) != 0;
    LiveWindows().insert(window);
    return window;
}

EmulatedWindow* AddEmulatedItem(EmulatedWindow* dialog, int32_t id, uint32_t style,
                                const std::string& text) {
    auto item = std::make_unique<EmulatedWindow>();
    item->parent = dialog;
    item->id = id;
    item->style = style;
    item->text = text;
    item->visible = (style & kVisibleStyle) != 0;
    item->enabled = (style & kDisabledStyle) == 0;
    // The low four bits of the style hold the button type: 0x50010003 gives 3.
    item->buttonType = style & 0xF;
    dialog->items.push_back(std::move(item));
    // Items are allocated one by one, so this pointer stays valid when the vector grows.
    return dialog->items.back().get();
}

void DestroyEmulatedWindow(Window window) {
    EmulatedWindow* found = FindEmulatedWindow(window);
    if (found == nullptr || found == EmulatedDesktop()) return;
    ForgetFocusWithin(found);
    // Windows owned by this one outlive it, so their parent pointers are cleared before they would
    // dangle.
    for (EmulatedWindow* other : LiveWindows()) {
        if (other->parent == found) other->parent = nullptr;
    }
    LiveWindows().erase(found);
    delete found;
}

EmulatedWindow* FindEmulatedWindow(Window window) {
    // The pointer is only compared, not followed, until it is known to be live.
    EmulatedWindow* candidate = static_cast<EmulatedWindow*>(window);
    if (candidate == EmulatedDesktop()) return candidate;
    return LiveWindows().count(candidate) != 0 ? candidate : nullptr;
}

EmulatedWindow* FindEmulatedItem(Window dialog, int32_t id) {
    EmulatedWindow* found = FindEmulatedWindow(dialog);
    if (found == nullptr) return nullptr;
    // With duplicate ids, the item added first wins.
    auto item = std::find_if(found->items.begin(), found->items.end(),
                             [id](const auto& candidate) { return candidate->id == id; });
    return item == found->items.end() ? nullptr : item->get();
}

}  // namespace platform
