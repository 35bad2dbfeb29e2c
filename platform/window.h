// Top-level and dialog windows as the dialog routines place them: parentage, rectangles in
// screen coordinates, the screen and the caption buttons. Win32 on Windows; on Linux the
// emulated windows of platform/linux/window_registry.h.
#pragma once

#include <cstdint>

namespace platform {

using Window = void*;  // a window handle; null names no window

struct WindowRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// The window's parent or owner; null for a top-level window without an owner.
Window ParentWindow(Window window);
Window DesktopWindow();

// The client area in screen coordinates; false (rect untouched) for no window.
bool ClientRectOnScreen(Window window, WindowRect* rect);
// The whole window, frame included, in screen coordinates; false for no window.
bool WindowRectOnScreen(Window window, WindowRect* rect);
// The window's style has the system menu (WS_SYSMENU).
bool HasSystemMenu(Window window);

// Width of a caption bar button (SM_CXSIZE), and of the primary screen (SM_CXSCREEN, SM_CYSCREEN).
int32_t CaptionButtonWidth();
int32_t ScreenWidth();
int32_t ScreenHeight();

// Moves the window's top-left corner to (x, y), keeping its size and z-order.
bool MoveWindowTo(Window window, int32_t x, int32_t y);

}  // namespace platform
