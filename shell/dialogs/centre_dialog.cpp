/*
 * Works out a dialog's position from its own size and its parent's client area, both read in
 * screen coordinates, then clamps it and moves the window once. If either rectangle cannot be
 * read, the dialog stays where it is.
 */
#include "shell/dialogs/centre_dialog.h"

#include <algorithm>

void CentreDialog(platform::Window window) {
    platform::Window parent = platform::ParentWindow(window);
    if (parent == nullptr) parent = platform::DesktopWindow();
    platform::WindowRect area{};
    platform::WindowRect own{};
    if (!platform::ClientRectOnScreen(parent, &area) ||
        !platform::WindowRectOnScreen(window, &own)) {
        return;
    }
    const int32_t width = own.right - own.left;
    const int32_t height = own.bottom - own.top;
    // Leaves room for the caption buttons: a full button with a system menu, two thirds without.
    const int32_t button = platform::CaptionButtonWidth();
    // A 36-pixel button shifts the dialog left by 36 with a system menu, by 36 - 12 = 24 without.
    const int32_t shift = platform::HasSystemMenu(window) ? button : button - button / 3;

    int32_t x = area.left + std::max(0, (area.right - area.left) - width) / 2 - shift;
    const int32_t screenWidth = platform::ScreenWidth();
    // At x 1600 a 400-pixel dialog on a 1920-pixel screen goes back to 1520; one wider than the
    // screen starts at 0.
    if (x + width > screenWidth) x = std::max(0, screenWidth - width);
    int32_t y = area.top + std::max(0, (area.bottom - area.top) - height) / 3;
    const int32_t screenHeight = platform::ScreenHeight();
    if (y + height > screenHeight) y = std::max(0, screenHeight - height);
    platform::MoveWindowTo(window, x, y);
}
