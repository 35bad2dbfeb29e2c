// The handlers may run at any point of the program, on any of its threads: they only read slots
// through lock-free flags and call functions that are safe there (unlink, raise; DeleteFileA on
// the console handler's own thread).
#include "tools/files/partial_files.h"

#include <atomic>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <signal.h>
#include <unistd.h>
#endif

namespace host {
namespace files {
namespace {

// The output and the copy of the input, with room to spare.
constexpr int kSlots = 8;
constexpr size_t kNameBytes = 4096;

struct Slot {
    std::atomic<bool> taken{false};
    std::atomic<bool> armed{false};  // set once the name is complete
    char name[kNameBytes];
};

static_assert(std::atomic<bool>::is_always_lock_free, "the handlers read the flags");

Slot slots[kSlots];

void RemoveArmed() {
    for (Slot& s : slots)
        if (s.armed.load(std::memory_order_acquire)) {
#if defined(_WIN32)
            DeleteFileA(s.name);
#else
            unlink(s.name);
#endif
        }
}

#if defined(_WIN32)
// Returning FALSE passes the event on to the default handler, which ends the process.
BOOL WINAPI OnConsoleEvent(DWORD) {
    RemoveArmed();
    return FALSE;
}
#else
// SA_RESETHAND has restored the default action: the raised signal, blocked while this runs,
// ends the program once the handler returns, with the status the signal gives.
void OnSignal(int signal) {
    RemoveArmed();
    raise(signal);
}

void Install(int signal) {
    struct sigaction now {};
    if (sigaction(signal, nullptr, &now) != 0 || now.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}
#endif

}  // namespace

void RemovePartialFilesOnInterrupt() {
#if defined(_WIN32)
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
#else
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        Install(signal);
#endif
}

int RememberPartialFile(const std::string& name) {
    if (name.size() >= kNameBytes) return -1;
    for (int i = 0; i < kSlots; ++i) {
        bool free = false;
        if (!slots[i].taken.compare_exchange_strong(free, true)) continue;
        std::memcpy(slots[i].name, name.c_str(), name.size() + 1);
        slots[i].armed.store(true, std::memory_order_release);
        return i;
    }
    return -1;
}

void ForgetPartialFile(int slot) {
    if (slot < 0) return;
    slots[slot].armed.store(false, std::memory_order_release);
    slots[slot].taken.store(false, std::memory_order_release);
}

}  // namespace files
}  // namespace host
