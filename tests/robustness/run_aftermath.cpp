#include "tests/robustness/run_aftermath.h"

#include "kit/alloc.h"

namespace robust {
namespace {

int64_t HostHandle(host::TestHost& host, host::Handle handle) {
    return handle != nullptr && host.Handles().Owns(handle) ? 1 : 0;
}

// The host handles the module may keep: the globals and the parameter block, beside the
// descriptor the host's scripting services hold.
int64_t ExpectedHandles(host::TestHost& host) {
    return HostHandle(host, reinterpret_cast<host::Handle>(host.DataSlot())) +
           HostHandle(host, host.ParametersHandle()) + (host.Scripting().Current() ? 1 : 0);
}

}  // namespace

std::vector<std::string> Breaches(host::TestHost& host, int64_t kitAllocationsBefore) {
    std::vector<std::string> broken;
    auto require = [&broken](bool holds, const char* rule) {
        if (!holds) broken.push_back(rule);
    };
    const host::Handle globals = reinterpret_cast<host::Handle>(host.DataSlot());
    require(HostHandle(host, globals) == 0 || host.GlobalsLocks() == 0,
            "the globals are not unlocked as often as locked");
    require(host.Handles().StrayDisposals() == 0, "a handle was disposed that was not live");
    // Without usable handle services the module keeps its own blocks on the platform's memory
    // and disposes the host's descriptors through it, which frees only the platform's blocks.
    const bool hostServesHandles = globals == nullptr || host.Handles().Owns(globals);
    require(!hostServesHandles || host.Handles().Live() == ExpectedHandles(host),
            "a host handle is left alive");
    require(host.Scripting().OpenReaders() == 0, "a descriptor reader is left open");
    require(host.Scripting().OpenWriters() == 0, "a descriptor writer is left open");
    require(host.OutputGuardsIntact(), "the padding of an output row was written");
    require(kit::LiveAllocations() == kitAllocationsBefore, "a kit allocation is left alive");
    return broken;
}

}  // namespace robust
