// Window geometry through user32.
#include "platform/window.h"

#include <windows.h>

namespace platform {

namespace {

HWND Handle(Window window) {
    return static_cast<HWND>(window);
}

void Store(const RECT& from, WindowRect* to) {
    *to = WindowRect{from.left, from.top, from.right, from.bottom};
}

}  // namespace

// GetParent gives a child window's parent but a popup window's owner, hence the one function for
// both.
Window ParentWindow(Window window) {
    return GetParent(Handle(window));
}

Window DesktopWindow() {
    return GetDesktopWindow();
}

bool ClientRectOnScreen(Window window, WindowRect* rect) {
    RECT client;
    if (!GetClientRect(Handle(window), &client)) return false;
    // GetClientRect measures from the client area's own corner, so left and top are 0. The
    // rectangle is mapped as two points, and null stands for the screen: a 300 by 200 area whose
    // corner is at (100, 50) becomes (100, 50, 400, 250).
    MapWindowPoints(Handle(window), nullptr, reinterpret_cast<POINT*>(&client), 2);
    Store(client, rect);
    return true;
}

bool WindowRectOnScreen(Window window, WindowRect* rect) {
    RECT whole;
    if (!GetWindowRect(Handle(window), &whole)) return false;
    Store(whole, rect);
    return true;
}

bool HasSystemMenu(Window window) {
    // The style reads as 0 when the handle names no window, so the answer is then false.
    return (GetWindowLongPtrA(Handle(window), GWL_STYLE) & WS_SYSMENU) != 0;
}

int32_t CaptionButtonWidth() {
    return GetSystemMetrics(SM_CXSIZE);
}

int32_t ScreenWidth() {
    return GetSystemMetrics(SM_CXSCREEN);
}

int32_t ScreenHeight() {
    return GetSystemMetrics(SM_CYSCREEN);
}

bool MoveWindowTo(Window window, int32_t x, int32_t y) {
    // The flags make the zero size and the null insert-after window ignored, and keep the move
    // from activating the window.
    return SetWindowPos(Handle(window), nullptr, x, y, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) != 0;
}

}  // namespace platform
