// Real keys and clicks for a modal dialog on Windows: they go through the platform's input
// queue, so the dialog manager and the focused control see them as they see the user's.
#pragma once

#include <cstdint>
#include <vector>

namespace realinput {

// One thing the user does: a key pressed and released, or a left click on an item or on a point
// of the dialog's client area that no item covers.
struct Step {
    enum Kind { kKey, kClickItem, kClickSurface };
    Kind kind;
    uint16_t key;  // a virtual key, for kKey
    int16_t item;  // for kClickItem
};

inline Step Key(uint16_t virtualKey) {
    return Step{Step::kKey, virtualKey, 0};
}
inline Step ClickItem(int16_t item) {
    return Step{Step::kClickItem, 0, item};
}
inline Step ClickSurface() {
    return Step{Step::kClickSurface, 0, 0};
}

// The result of a dialog that the steps left open until the script gave up on it.
constexpr intptr_t kGaveUp = 99;

// Plays the steps to the next modal dialog of this thread while it lives. Once the dialog is
// shown and has the keyboard, each step is sent on a timer tick of its own: the dialog has taken
// all input of one step before the next is sent, and steps after the one that ends it are never
// sent. A dialog still open a few seconds after its init message is ended with kGaveUp.
class InputScript {
  public:
    explicit InputScript(std::vector<Step> steps);
    ~InputScript();
    InputScript(const InputScript&) = delete;
    InputScript& operator=(const InputScript&) = delete;

    std::vector<Step> steps;
    bool opened = false;
    int32_t sent = 0;  // steps sent while the dialog was open
};

}  // namespace realinput
