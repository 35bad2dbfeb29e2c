// What the engine benchmark measures around a pass besides its time: the process's peak
// resident memory, a pass run in a fresh child process, and threads that keep half of the
// processors busy the way other programs on the machine would.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// after windows.h, which it needs
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

namespace probe {

// The largest resident set the process has had, in bytes.
inline int64_t PeakResidentBytes() {
#if defined(_WIN32)
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return static_cast<int64_t>(counters.PeakWorkingSetSize);
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<int64_t>(usage.ru_maxrss) * 1024;
#endif
}

// Processor time the process has used, all threads, in seconds.
inline double ProcessCpuSeconds() {
#if defined(_WIN32)
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto ticks = [](FILETIME t) {
        return double((uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime) * 1e-7;
    };
    return ticks(kernel) + ticks(user);
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
#endif
}

// Runs `command` and returns its standard output.
inline std::string Output(const std::string& command) {
#if defined(_WIN32)
    FILE* pipe = _popen(command.c_str(), "r");
#else
    FILE* pipe = popen(command.c_str(), "r");
#endif
    std::string text;
    if (pipe == nullptr) return text;
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, pipe) != nullptr)
        text += chunk;
#if defined(_WIN32)
    _pclose(pipe);
#else
    pclose(pipe);
#endif
    return text;
}

// Threads that spin until destroyed, standing in for other programs' work.
class BusyThreads {
  public:
    explicit BusyThreads(int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            threads.emplace_back([this] {
                volatile uint64_t work = 0;
                while (!stop.load(std::memory_order_relaxed))
                    work = work + 1;
            });
        }
    }
    ~BusyThreads() {
        stop = true;
        for (std::thread& t : threads)
            t.join();
    }
    BusyThreads(const BusyThreads&) = delete;
    BusyThreads& operator=(const BusyThreads&) = delete;

  private:
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
};

}  // namespace probe
