// The platform's dialogs and message boxes driven from a test, the same on both builds: Win32
// windows answered through message hooks on Windows, the emulation's hooks on Linux.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window.h"

namespace dialogtest {

// Points the module's instance handle at this program for its life: the program carries the
// module's resources, and the string and dialog look-ups go to it as they go to the module.
class ModuleResources {
  public:
    ModuleResources();
    ~ModuleResources();
    ModuleResources(const ModuleResources&) = delete;
    ModuleResources& operator=(const ModuleResources&) = delete;

  private:
    void* saved;
};

// A message a modal dialog receives as if from the user.
struct Input {
    uint32_t message;
    uintptr_t wParam;
};

// A message box as it was shown.
struct ShownBox {
    platform::Window owner;
    std::string text;
    uint32_t icon;  // platform::kWarningIcon, platform::kStopIcon, or 0 for another
};

// Answers every message box shown while it lives with OK and keeps what each showed.
class BoxWatch {
  public:
    BoxWatch();
    ~BoxWatch();
    BoxWatch(const BoxWatch&) = delete;
    BoxWatch& operator=(const BoxWatch&) = delete;

    std::vector<ShownBox> boxes;
};

// What a modal dialog showed once it had handled its init message, and how many inputs it took
// before it ended.
struct DialogRun {
    bool opened = false;
    platform::Window owner = nullptr;
    platform::WindowRect rect{};
    std::string text;  // item 3's
    int32_t delivered = 0;
};

// Feeds the next modal dialog the inputs, in order, once it has handled its init message.
class DialogScript {
  public:
    explicit DialogScript(std::vector<Input> inputs);
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // Valid once the dialog has ended.
    const DialogRun& Run();

    std::vector<Input> inputs;
    DialogRun run;
};

// Modal dialogs cannot be created while it lives.
class DialogFailure {
  public:
    DialogFailure();
    ~DialogFailure();
    DialogFailure(const DialogFailure&) = delete;
    DialogFailure& operator=(const DialogFailure&) = delete;

  private:
    void* saved = nullptr;
};

// A top-level window at `rect` owned by `owner` (or none); with a system menu it also has a
// caption, without one its client area is all of it.
platform::Window CreateTestWindow(platform::Window owner, const platform::WindowRect& rect,
                                  bool systemMenu);
void DestroyTestWindow(platform::Window window);

// A dialog with edit fields, push buttons and three-state check boxes, all visible and enabled.
class ItemDialog {
  public:
    static constexpr int16_t kEdit = 10;
    static constexpr int16_t kButton = 20;
    static constexpr int16_t kOtherButton = 21;
    static constexpr int16_t kFirstBox = 30;  // 30 to 33
    static constexpr int16_t kLastBox = 33;
    static constexpr int16_t kHighestBox = 32767;

    ItemDialog();
    ~ItemDialog();
    ItemDialog(const ItemDialog&) = delete;
    ItemDialog& operator=(const ItemDialog&) = delete;

    platform::Window Handle() const { return window; }
    bool Visible(int16_t item) const;
    bool Enabled(int16_t item) const;
    bool Focused(int16_t item) const;
    bool IsDefaultButton(int16_t item) const;
    bool WholeTextSelected(int16_t item) const;

  private:
    platform::Window window = nullptr;
};

}  // namespace dialogtest
