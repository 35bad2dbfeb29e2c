// The trigger of a test hook: armed with n, it fires on the n-th call of Fires from now, once.
// Safe to call from several threads at once.
#pragma once

#include <atomic>
#include <cstdint>

namespace kit::detail {

class Countdown {
  public:
    // n below 1 disarms it.
    void Arm(int64_t n) { remaining.store(n > 0 ? n : 0); }

    bool Fires() {
        int64_t c = remaining.load();
        while (c > 0) {
            if (remaining.compare_exchange_weak(c, c - 1)) return c == 1;
        }
        return false;
    }

  private:
    std::atomic<int64_t> remaining{0};
};

}  // namespace kit::detail
