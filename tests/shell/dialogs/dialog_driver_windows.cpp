// The test driver over Win32: hooks on this thread see each dialog and message box once it has
// handled its init message, read what it shows and post it its inputs (a message box gets OK).
// Every posted input is tagged, so that the hook on retrieved messages can count those the
// dialog's loop took before it ended. A timer ends a dialog that its inputs leave open.
#if defined(_WIN32)

#include <windows.h>

#include "tests/shell/dialogs/dialog_driver.h"

#include "shell/module_entry.h"

namespace dialogtest {

namespace {

// Travels in lParam of the posted inputs. Retrieved counts a message only if it carries this
// value, so other traffic to the same dialog leaves the count alone.
constexpr LPARAM kInputTag = 0x5EED;
// Identifier of the text control in a system message box. Its presence is also how AfterSend tells
// a message box from an ordinary dialog.
constexpr int kMessageBoxText = 0xFFFF;
constexpr UINT kGiveUpAfterMs = 10000;
constexpr INT_PTR kGaveUp = 99;

// Hook and timer callbacks take no user pointer, so they find the living BoxWatch and DialogScript
// here. There is one slot for each kind: a second watch or script alive at the same time would
// replace the first.
struct Hooks {
    BoxWatch* boxes = nullptr;
    DialogScript* script = nullptr;
    HWND dialog = nullptr;
    HHOOK afterSend = nullptr;
    HHOOK retrieved = nullptr;
    UINT_PTR timer = 0;
};

Hooks& State() {
    static Hooks hooks;
    return hooks;
}

std::string ItemText(HWND window, int item) {
    // Starts empty so that a missing item reads as "" instead of uninitialised bytes.
    char text[512] = "";
    GetDlgItemTextA(window, item, text, sizeof text);
    return text;
}

// With a null module, LoadIconA returns the system's shared icon, the same handle on each call.
// That lets IconKind compare handles instead of pixels.
HICON SharedIcon(LPCSTR name) {
    return LoadIconA(nullptr, name);
}

// Returning FALSE ends the enumeration, so the first child that has an icon decides. A null answer
// moves on to the next child.
BOOL CALLBACK FindIcon(HWND child, LPARAM found) {
    HICON icon = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
    if (icon != nullptr) *reinterpret_cast<HICON*>(found) = icon;
    return icon == nullptr;
}

// Returns the icon bits of the message box style, 0x30 for a warning and 0x10 for a stop sign, so
// tests compare the same values on both builds. A box without an icon gives 0.
uint32_t IconKind(HWND box) {
    HICON icon = nullptr;
    EnumChildWindows(box, FindIcon, reinterpret_cast<LPARAM>(&icon));
    if (icon != nullptr && icon == SharedIcon(IDI_WARNING)) return 0x30;
    if (icon != nullptr && icon == SharedIcon(IDI_HAND)) return 0x10;
    return 0;
}

// Called through the dialog's own message loop, since the timer belongs to the thread and not to a
// window. It turns a test that would hang into a dialog ending with kGaveUp.
void CALLBACK GiveUp(HWND, UINT, UINT_PTR, DWORD) {
    if (State().dialog != nullptr) EndDialog(State().dialog, kGaveUp);
}

void BoxOpened(HWND box) {
    if (State().boxes == nullptr) return;
    State().boxes->boxes.push_back(
        ShownBox{GetWindow(box, GW_OWNER), ItemText(box, kMessageBoxText), IconKind(box)});
    // Posted, not sent: the box is still being set up when the hook runs, and its loop takes the
    // OK once it starts.
    PostMessageA(box, WM_COMMAND, IDOK, 0);
}

void DialogOpened(HWND dialog) {
    DialogScript* script = State().script;
    // A script serves one dialog. A nested or later one finds `opened` set and receives no inputs.
    if (script == nullptr || script->run.opened) return;
    State().dialog = dialog;
    script->run.opened = true;
    script->run.owner = GetWindow(dialog, GW_OWNER);
    RECT rect;
    GetWindowRect(dialog, &rect);
    script->run.rect = platform::WindowRect{rect.left, rect.top, rect.right, rect.bottom};
    script->run.text = ItemText(dialog, 3);
    // Posted messages are retrieved in the order they were posted, which keeps the script's order.
    // They wait in the queue until the modal loop starts.
    for (const Input& input : script->inputs)
        PostMessageA(dialog, input.message, input.wParam, kInputTag);
    State().timer = SetTimer(nullptr, 0, kGiveUpAfterMs, GiveUp);
}

LRESULT CALLBACK AfterSend(int code, WPARAM wParam, LPARAM lParam) {
    const CWPRETSTRUCT* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    // This hook type runs after the window procedure has returned, so the texts and position set
    // while handling WM_INITDIALOG are already in place.
    if (code == HC_ACTION && sent->message == WM_INITDIALOG) {
        if (GetDlgItem(sent->hwnd, kMessageBoxText) != nullptr)
            BoxOpened(sent->hwnd);
        else
            DialogOpened(sent->hwnd);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK Retrieved(int code, WPARAM removal, LPARAM lParam) {
    const MSG* message = reinterpret_cast<const MSG*>(lParam);
    // The hook also sees messages that are merely peeked at. Without the PM_REMOVE test, an input
    // peeked and then taken would count twice.
    if (code == HC_ACTION && removal == PM_REMOVE && State().script != nullptr &&
        message->hwnd == State().dialog && message->lParam == kInputTag) {
        ++State().script->run.delivered;
    }
    return CallNextHookEx(nullptr, code, removal, lParam);
}

void Hook() {
    // BoxWatch and DialogScript share one pair of hooks. Whichever comes first installs it, and a
    // second installation would record each box twice.
    if (State().afterSend != nullptr) return;
    // Covers the calling thread alone, so the dialogs must be shown on the thread that created the
    // watch or script.
    State().afterSend =
        SetWindowsHookExA(WH_CALLWNDPROCRET, AfterSend, nullptr, GetCurrentThreadId());
    State().retrieved = SetWindowsHookExA(WH_GETMESSAGE, Retrieved, nullptr, GetCurrentThreadId());
}

void UnhookWhenIdle() {
    // The hooks stay until both slots are empty, so a watch and a script may be destroyed in
    // either order.
    if (State().boxes != nullptr || State().script != nullptr) return;
    UnhookWindowsHookEx(State().afterSend);
    UnhookWindowsHookEx(State().retrieved);
    State().afterSend = nullptr;
    State().retrieved = nullptr;
}

// Inputs the dialog did not take stay queued for its destroyed window: drop them.
void DropLeftInputs() {
    MSG message;
    // A null window means the whole thread queue is emptied, including messages unrelated to the
    // dialog.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

}  // namespace

BoxWatch::BoxWatch() {
    State().boxes = this;
    Hook();
}

BoxWatch::~BoxWatch() {
    State().boxes = nullptr;
    UnhookWhenIdle();
}

DialogScript::DialogScript(std::vector<Input> script) : inputs(std::move(script)) {
    State().script = this;
    Hook();
}

DialogScript::~DialogScript() {
    // The timer outlives the dialog, so it is stopped here before it can fire during a later test.
    if (State().timer != 0) KillTimer(nullptr, State().timer);
    State().timer = 0;
    // Must come before DropLeftInputs: its removals pass through Retrieved too, which would add
    // the dropped inputs to `delivered` while the script is still set.
    State().script = nullptr;
    State().dialog = nullptr;
    DropLeftInputs();
    UnhookWhenIdle();
}

const DialogRun& DialogScript::Run() {
    return run;
}

// The module handle of a library without the module's dialogs.
DialogFailure::DialogFailure() : saved(ModuleInstance) {
    // GetModuleHandleA adds no reference, so the destructor has nothing to release.
    ModuleInstance = GetModuleHandleA("kernel32.dll");
}

DialogFailure::~DialogFailure() {
    ModuleInstance = saved;
}

platform::Window CreateTestWindow(platform::Window owner, const platform::WindowRect& rect,
                                  bool systemMenu) {
    // For a WS_POPUP window the parent argument of CreateWindowExA sets the owner, which is what
    // GW_OWNER later reports.
    const DWORD style = WS_POPUP | (systemMenu ? WS_CAPTION | WS_SYSMENU : 0);
    return CreateWindowExA(0, "STATIC", "", style, rect.left, rect.top, rect.right - rect.left,
                           rect.bottom - rect.top, static_cast<HWND>(owner), nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

void DestroyTestWindow(platform::Window window) {
    DestroyWindow(static_cast<HWND>(window));
}

namespace {

// A dialog template in memory: words, with every item on a 4-byte boundary.
class Template {
  public:
    void Word(uint32_t value) { words.push_back(static_cast<WORD>(value)); }
    void Dword(uint32_t value) {
        // Low word first, as the template is read in little-endian order: 0x80C00000 is stored as
        // 0x0000, 0x80C0.
        Word(value & 0xFFFF);
        Word(value >> 16);
    }
    void Align() {
        if (words.size() % 2 != 0) Word(0);
    }
    // Writes one item in the fixed order of DLGITEMTEMPLATE: style, extended style, position and
    // size, identifier, then class, caption and creation data. That makes 13 words, so the next
    // item's Align adds one of padding.
    void Item(int id, uint32_t windowClass, uint32_t style, int y) {
        Align();
        Dword(WS_CHILD | WS_VISIBLE | style);
        Dword(0);
        for (int value : {10, y, 100, 12})
            Word(value);
        Word(id);
        // Announces that the class follows as a predefined number, not as a string.
        Word(0xFFFF);
        Word(windowClass);
        Word(0);  // no caption
        Word(0);  // no creation data
    }
    std::vector<WORD> words;
};

// FALSE leaves each message to the default handling. For WM_INITDIALOG it also keeps the system
// from setting the initial focus, so a focus seen by a test comes from the code under test.
INT_PTR CALLBACK Quiet(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

}  // namespace

ItemDialog::ItemDialog() {
    constexpr uint32_t kButtonClass = 0x80, kEditClass = 0x81;
    Template form;
    form.Dword(WS_POPUP | WS_CAPTION);
    form.Dword(0);
    // Must equal the number of Item calls below: one edit field, two buttons, four boxes from 30
    // to 33 and the box 32767 make 8.
    form.Word(8);  // items
    for (int value : {0, 0, 200, 160})
        form.Word(value);
    form.Word(0);  // no menu
    form.Word(0);  // the dialog class
    form.Word(0);  // no title
    form.Item(kEdit, kEditClass, WS_BORDER | ES_AUTOHSCROLL, 4);
    form.Item(kButton, kButtonClass, BS_PUSHBUTTON, 20);
    form.Item(kOtherButton, kButtonClass, BS_PUSHBUTTON, 36);
    // The boxes land at y = 52, 66, 80 and 94, clear of the one at 110.
    for (int id = kFirstBox; id <= kLastBox; ++id)
        form.Item(id, kButtonClass, BS_3STATE, 52 + 14 * (id - kFirstBox));
    form.Item(kHighestBox, kButtonClass, BS_3STATE, 110);
    form.Align();
    window = CreateDialogIndirectParamA(GetModuleHandleA(nullptr),
                                        reinterpret_cast<LPCDLGTEMPLATEA>(form.words.data()),
                                        nullptr, Quiet, 0);
}

ItemDialog::~ItemDialog() {
    DestroyWindow(static_cast<HWND>(window));
}

bool ItemDialog::Visible(int16_t item) const {
    // Reads the item's own style bit. IsWindowVisible would be false throughout, because the
    // dialog itself is created without WS_VISIBLE.
    return (GetWindowLongA(GetDlgItem(static_cast<HWND>(window), item), GWL_STYLE) & WS_VISIBLE) !=
           0;
}

bool ItemDialog::Enabled(int16_t item) const {
    return IsWindowEnabled(GetDlgItem(static_cast<HWND>(window), item)) != 0;
}

bool ItemDialog::Focused(int16_t item) const {
    return GetFocus() == GetDlgItem(static_cast<HWND>(window), item);
}

bool ItemDialog::IsDefaultButton(int16_t item) const {
    const LONG style = GetWindowLongA(GetDlgItem(static_cast<HWND>(window), item), GWL_STYLE);
    // The button kind is a value in the low bits, not a flag, so the style is masked before it is
    // compared.
    return (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

bool ItemDialog::WholeTextSelected(int16_t item) const {
    HWND edit = GetDlgItem(static_cast<HWND>(window), item);
    DWORD start = 0, end = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // Win32 reports real positions, not the -1 that was asked for: "12345" fully selected gives 0
    // and 5. An empty field counts as wholly selected.
    return start == 0 && end == static_cast<DWORD>(GetWindowTextLengthA(edit));
}

}  // namespace dialogtest

#endif
