// The test host's suite broker.
#include "tools/host_broker.h"

#include <cstring>

#include "tools/host_dispatch.h"
#include "tools/host_layout.h"

namespace host {

// Answers requests for suites by exact name and version, and logs each request and release. The
// constructor puts trampoline addresses in the tables; those trampolines come back to a broker
// through Active(), so one must be active when they are called.
const char kChannelPortsSuite[] = "Canvion ChannelPorts Suite for Plug-ins";
const char kBufferSuite[] = "Canvion Buffer Suite for Plug-ins";

namespace {

constexpr int32_t kSuiteNotFound = FourCc("S!Fd");

}  // namespace

HostBroker::HostBroker() {
    Put(table, broker::kAcquire, &trampoline::AcquireSuite);
    Put(table, broker::kRelease, &trampoline::ReleaseSuite);
    // The buffer suite's second operation gives a buffer back.
    Put(buffers, 8, &trampoline::DisposeBuffer);
}

int32_t HostBroker::Acquire(const char* name, int32_t version, const void** suite) {
    // Logged before any check, so refused and unknown requests show up too.
    acquired.push_back(std::string(name) + "/" + std::to_string(version));
    // A refusal covers every version of the name. On failure *suite is left untouched.
    if (refused.count(name) != 0) return kSuiteNotFound;
    if (std::strcmp(name, kChannelPortsSuite) == 0 && version == 3) {
        *suite = channelPorts;
        return 0;
    }
    if (std::strcmp(name, kBufferSuite) == 0 && version == 2) {
        *suite = buffers;
        return 0;
    }
    return kSuiteNotFound;
}

int32_t HostBroker::Release(const char* name, int32_t version) {
    released.push_back(std::string(name) + "/" + std::to_string(version));
    return 0;
}

void HostBroker::DisposeBuffer(void** bufferId) {
    ++bufferDisposals;
    *bufferId = nullptr;
}

}  // namespace host
