// libFuzzer target: drives the entry point linked into this program through the test host with
// a decoded situation (fuzz_case.h), then checks what every run must leave behind, whatever the
// input: a known result code, balanced locks of the globals, closed descriptors, no stray
// disposal, no write into the padding of the output rows, and no kit allocation left alive.
// Memory faults, leaks and undefined behaviour are the sanitizers' part.
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_case.h"
#include "kit/alloc.h"
#include "shell/fallback_handle.h"
#include "shell/plugin_main.h"
#include "tools/test_host.h"

namespace {

void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken after the run: %s\n", what);
    std::abort();
}

void SetUp(const fuzz::FuzzCase& c, host::TestHost& host) {
    host.SetImage(c.document);
    if (c.filterArea) host.SetFilterArea(*c.filterArea);
    host.SetRowPadding(c.rowPadding);
    host.SetWideGeometry(c.wide);
    host.Faults() = c.faults;
    host.Scripting().Faults() = c.readerFaults;
    host.Scripting().Offer(c.descriptor);
    if (c.refuseChannelPorts) host.Broker().Refuse(host::kChannelPortsSuite);
    if (c.refuseBuffer) host.Broker().Refuse(host::kBufferSuite);
}

// Codes the module may report: its own, and the host's statuses it passes on.
bool KnownResult(int16_t result, const fuzz::FuzzCase& c) {
    switch (result) {
        case 0:
        case -1:
        case -50:
        case -108:
        case -30900:
            return true;
        default:
            break;
    }
    const int16_t close = c.readerFaults.closeStatus;
    if (result == close && close != -1715) return true;
    return result == c.faults.advanceStatus || result == host::TestHost::kAreaRefused;
}

// Pass-through keeps every sample exactly: what the host receives is what it delivered.
void CheckPassThrough(const host::TestHost& host, const host::HostImage& before, int16_t result) {
    const auto stored = host.Parameters();
    if (result != 0 || !stored || stored->channelMode != 2) return;
    Require(host.Image().samples == before.samples, "pass-through changed the document");
}

int16_t RunSelector(host::TestHost& host, int16_t selector) {
    if (selector == fuzz::kWholePass) return host.RunPass(true);
    constexpr int16_t kUntouched = 0x7777;
    const int16_t result = host.Call(selector, kUntouched);
    if (selector == 0) Require(result == kUntouched, "about wrote the result");
    return selector == 0 ? 0 : result;
}

// The globals and the parameter block live on the platform's memory when the host's handle
// table is unusable; a host that keeps its data slot would keep them too, this one ends here.
void ReleaseFallbackHandles(host::TestHost& host) {
    const HostHandle globals = reinterpret_cast<HostHandle>(host.DataSlot());
    if (globals != nullptr && !host.Handles().Owns(globals)) FallbackHandleDispose(globals);
    const HostHandle parameters = host.ParametersHandle();
    if (parameters != nullptr && !host.Handles().Owns(parameters))
        FallbackHandleDispose(parameters);
}

void Run(const fuzz::FuzzCase& c) {
    const int64_t kitBefore = kit::LiveAllocations();
    host::TestHost host(&PluginMain);
    SetUp(c, host);
    host.Handles().FailAllocation(c.failHandlesFrom);
    kit::FailAllocation(c.failKitAllocation);
    for (int16_t selector : c.selectors) {
        const host::HostImage before = host.Image();
        const int16_t result = RunSelector(host, selector);
        Require(KnownResult(result, c), "unknown result code");
        if (selector == 3 || selector == fuzz::kWholePass) CheckPassThrough(host, before, result);
    }
    kit::FailAllocation(0);
    host.Handles().FailAllocation(0);
    Require(host.GlobalsLocks() <= 0, "globals left locked");
    Require(host.Handles().StrayDisposals() == 0, "a handle disposed that was not live");
    Require(host.Scripting().OpenReaders() == 0, "a descriptor reader left open");
    Require(host.Scripting().OpenWriters() == 0, "a descriptor writer left open");
    Require(host.OutputGuardsIntact(), "output row padding written");
    Require(kit::LiveAllocations() == kitBefore, "kit allocation left alive");
    ReleaseFallbackHandles(host);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Run(fuzz::DecodeFuzzCase(data, size));
    return 0;
}
