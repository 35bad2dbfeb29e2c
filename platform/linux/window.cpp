// Window geometry of the emulated windows.
#include "platform/window.h"

#include "platform/linux/window_registry.h"

namespace platform {

// Null means either an unknown window or one without a parent.
Window ParentWindow(Window window) {
    EmulatedWindow* found = FindEmulatedWindow(window);
    return found == nullptr ? nullptr : found->parent;
}

Window DesktopWindow() {
    return EmulatedDesktop();
}

// On false the caller's rectangle is left untouched; RunModalDialog's window creation relies on
// the result to fall back to the desktop.
bool ClientRectOnScreen(Window window, WindowRect* rect) {
    EmulatedWindow* found = FindEmulatedWindow(window);
    if (found == nullptr) return false;
    *rect = found->client;
    return true;
}

bool WindowRectOnScreen(Window window, WindowRect* rect) {
    EmulatedWindow* found = FindEmulatedWindow(window);
    if (found == nullptr) return false;
    *rect = found->rect;
    return true;
}

bool HasSystemMenu(Window window) {
    EmulatedWindow* found = FindEmulatedWindow(window);
    return found != nullptr && (found->style & kSystemMenuStyle) != 0;
}

int32_t CaptionButtonWidth() {
    return kEmulatedCaptionButtonWidth;
}

int32_t ScreenWidth() {
    return kEmulatedScreenWidth;
}

int32_t ScreenHeight() {
    return kEmulatedScreenHeight;
}

// Moves the outer rectangle's top left corner to the given point and keeps the size; the desktop
// is refused.
bool MoveWindowTo(Window window, int32_t x, int32_t y) {
    EmulatedWindow* found = FindEmulatedWindow(window);
    if (found == nullptr || found == EmulatedDesktop()) return false;
    const int32_t dx = x - found->rect.left;
    const int32_t dy = y - found->rect.top;
    // Both rectangles shift by the same distance, so the frame keeps its width: with left edges
    // 100 and 103, a move to x 50 gives 50 and 53.
    for (WindowRect* r : {&found->rect, &found->client}) {
        *r = WindowRect{r->left + dx, r->top + dy, r->right + dx, r->bottom + dy};
    }
    return true;
}

}  // namespace platform
