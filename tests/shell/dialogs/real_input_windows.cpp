// Real input through SendInput. A hook on this thread sees the dialog's init message and starts
// a thread timer; its ticks run inside the dialog's own modal loop, and input messages come out
// of the queue before timer messages, so one step is handled before the next tick sends another.
#if defined(_WIN32)

#include "tests/shell/dialogs/real_input.h"

#include <windows.h>

#include <utility>

namespace realinput {

namespace {

constexpr UINT kTickMs = 20;
constexpr DWORD kGiveUpAfterMs = 5000;

struct Player {
    InputScript* script = nullptr;
    HWND dialog = nullptr;
    HHOOK afterSend = nullptr;
    UINT_PTR timer = 0;
    DWORD openedAt = 0;
};

Player& State() {
    static Player player;
    return player;
}

void SendKey(uint16_t key) {
    INPUT inputs[2] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    }
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
}

// A left click where the cursor is put.
void SendClick(POINT at) {
    SetCursorPos(at.x, at.y);
    INPUT inputs[2] = {};
    for (INPUT& input : inputs)
        input.type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, inputs, sizeof(INPUT));
}

POINT ItemCentre(HWND dialog, int16_t item) {
    RECT rect{};
    GetWindowRect(GetDlgItem(dialog, item), &rect);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// The client area's top-left corner, inside the margin that dialog items keep.
POINT SurfacePoint(HWND dialog) {
    POINT at{4, 4};
    ClientToScreen(dialog, &at);
    return at;
}

void Send(HWND dialog, const Step& step) {
    switch (step.kind) {
        case Step::kKey:
            SendKey(step.key);
            break;
        case Step::kClickItem:
            SendClick(ItemCentre(dialog, step.item));
            break;
        case Step::kClickSurface:
            SendClick(SurfacePoint(dialog));
            break;
    }
}

// Keys go to the foreground window's focus: wait until the dialog is up and in front.
bool ReadyForInput(HWND dialog) {
    if (!IsWindowVisible(dialog)) return false;
    if (GetForegroundWindow() == dialog) return true;
    SetForegroundWindow(dialog);
    return false;
}

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    Player& player = State();
    if (GetTickCount() - player.openedAt > kGiveUpAfterMs) {
        EndDialog(player.dialog, kGaveUp);
        return;
    }
    InputScript* script = player.script;
    if (static_cast<size_t>(script->sent) == script->steps.size()) return;
    if (!ReadyForInput(player.dialog)) return;
    Send(player.dialog, script->steps[static_cast<size_t>(script->sent)]);
    ++script->sent;
}

LRESULT CALLBACK AfterSend(int code, WPARAM wParam, LPARAM lParam) {
    const CWPRETSTRUCT* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    Player& player = State();
    if (code == HC_ACTION && sent->message == WM_INITDIALOG && !player.script->opened) {
        player.script->opened = true;
        player.dialog = sent->hwnd;
        player.openedAt = GetTickCount();
        player.timer = SetTimer(nullptr, 0, kTickMs, Tick);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Input the dialog did not take before it ended (a key's release) stays queued: drop it.
void DropLeftInput() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

}  // namespace

InputScript::InputScript(std::vector<Step> script) : steps(std::move(script)) {
    State().script = this;
    State().afterSend =
        SetWindowsHookExA(WH_CALLWNDPROCRET, AfterSend, nullptr, GetCurrentThreadId());
}

InputScript::~InputScript() {
    Player& player = State();
    UnhookWindowsHookEx(player.afterSend);
    if (player.timer != 0) KillTimer(nullptr, player.timer);
    DropLeftInput();
    player = Player{};
}

}  // namespace realinput

#endif
