/*
 * Replaces the program's global operator new and delete with malloc and free, and puts a counting
 * and failure check ahead of each allocation.
 */
#include "tests/engine/failing_new.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "kit/detail/countdown.h"

namespace {

kit::detail::Countdown failingCall;
std::atomic<int64_t> calls{0};
std::atomic<bool> counting{true};

// With counting off it returns before the countdown as well, so such a call does not bring an
// armed failure nearer.
bool HookFails() {
    if (!counting.load()) return false;
    calls.fetch_add(1);
    return failingCall.Fires();
}

void* Allocate(std::size_t size) {
    if (HookFails()) throw std::bad_alloc();
    // malloc(0) may return null, which the next line would take for exhausted memory.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

}  // namespace

namespace failing_new {

void FailAt(int64_t n) {
    failingCall.Arm(n);
}

int64_t Calls() {
    return calls.load();
}

void Count(bool on) {
    counting.store(on);
}

}  // namespace failing_new

void* operator new(std::size_t size) {
    return Allocate(size);
}

void* operator new[](std::size_t size) {
    return Allocate(size);
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete[](void* block) noexcept {
    std::free(block);
}

// The size goes unused: free needs only the pointer.
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}
