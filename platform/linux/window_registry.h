// The Linux build's windows: an in-memory model of the few window properties the dialog routines
// use (geometry, parentage, style, text, item states, focus), on a fixed screen. Handles are
// EmulatedWindow pointers; the registry knows the live ones, so stale or foreign handles name no
// window. Tests create windows here and read back what the routines did to them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/window.h"

namespace platform {

// The emulated screen and caption buttons.
constexpr int32_t kEmulatedScreenWidth = 1280;
constexpr int32_t kEmulatedScreenHeight = 1024;
constexpr int32_t kEmulatedCaptionButtonWidth = 18;

// Window styles the emulation acts on.
constexpr uint32_t kSystemMenuStyle = 0x00080000;  // WS_SYSMENU
constexpr uint32_t kVisibleStyle = 0x10000000;     // WS_VISIBLE
constexpr uint32_t kDisabledStyle = 0x08000000;    // WS_DISABLED
constexpr uint32_t kDefaultButtonType = 1;         // BS_DEFPUSHBUTTON

struct EmulatedWindow {
    EmulatedWindow* parent = nullptr;  // parent or owner
    WindowRect rect{};                 // the whole window, on screen
    WindowRect client{};               // the client area, on screen
    uint32_t style = 0;
    int32_t id = 0;  // a dialog item's identifier
    std::string text;
    bool visible = true;
    bool enabled = true;
    uint32_t check = 0;
    uint32_t buttonType = 0;  // a button's kind, the low 4 bits of its style
    int32_t redraws = 0;
    int32_t selectionStart = 0;
    int32_t selectionEnd = 0;  // -1: to the end
    std::vector<std::unique_ptr<EmulatedWindow>> items;
};

// A top-level window with the given rectangles (client inside rect), owned by `owner` or none.
EmulatedWindow* CreateEmulatedWindow(Window owner, const WindowRect& rect, const WindowRect& client,
                                     uint32_t style);
// Adds an item to a dialog window; returns it.
EmulatedWindow* AddEmulatedItem(EmulatedWindow* dialog, int32_t id, uint32_t style,
                                const std::string& text);
void DestroyEmulatedWindow(Window window);

// The live top-level window behind a handle (the desktop included), or null.
EmulatedWindow* FindEmulatedWindow(Window window);
// The item `id` of a live dialog, or null.
EmulatedWindow* FindEmulatedItem(Window dialog, int32_t id);

EmulatedWindow* EmulatedDesktop();
// The window that has the keyboard focus, or null.
EmulatedWindow*& EmulatedFocus();

}  // namespace platform
