// libFuzzer target: drives the entry point linked into this program through the test host in a
// decoded situation (fuzz_case.h). Every call must end with a code the module may report, a
// pass-through run must hand back exactly what the host delivered as the module reads it, and
// the run must leave behind what every run must (run_aftermath.h). Memory faults, leaks and
// undefined behaviour are the sanitizers' part.
#include <algorithm>
#include <cstring>

#include "fuzz/fuzz_case.h"
#include "fuzz/fuzz_require.h"
#include "kit/alloc.h"
#include "shell/plugin_main.h"
#include "tests/robustness/run_aftermath.h"
#include "tools/test_host.h"

namespace {

using fuzz::Require;

// Codes the module may report: its own, and the host's statuses it passes on.
bool KnownResult(int16_t result, const robust::Situation& s) {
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
    const int16_t close = s.readerFaults.closeStatus;
    if (result == close && close != -1715) return true;
    return result == s.faults.advanceStatus || result == host::TestHost::kAreaRefused;
}

// What the module reads of the document: its colour planes (three of three or more stated
// planes, else one) inside the filter area.
struct ReadRegion {
    int32_t planes = 0;
    host::Area area;
};

ReadRegion RegionRead(const robust::Situation& s) {
    const host::HostImage& image = s.document;
    const int32_t stated = s.faults.planes.value_or(static_cast<int16_t>(image.planes));
    ReadRegion r;
    r.planes = std::min(stated >= 3 ? 3 : 1, image.planes);
    r.area = s.filterArea.value_or(host::Area{0, 0, image.height, image.width});
    r.area.top = std::max(r.area.top, 0);
    r.area.left = std::max(r.area.left, 0);
    r.area.bottom = std::min(r.area.bottom, image.height);
    r.area.right = std::min(r.area.right, image.width);
    return r;
}

// The document as the module reads it: in what it reads, float samples that are not numbers as
// 0 and those beyond 2^24 as 2^24 with their sign.
host::HostImage AsRead(host::HostImage image, const ReadRegion& r) {
    if (image.depth != 32) return image;
    for (int32_t y = r.area.top; y < r.area.bottom; ++y)
        for (int32_t x = r.area.left; x < r.area.right; ++x)
            for (int32_t p = 0; p < r.planes; ++p) {
                uint8_t* at = image.Row(y) + x * image.PixelBytes() + p * 4;
                float v = 0.0f;
                std::memcpy(&v, at, 4);
                v = v != v ? 0.0f : std::clamp(v, -16777216.0f, 16777216.0f);
                std::memcpy(at, &v, 4);
            }
    return image;
}

void CheckPassThrough(const host::TestHost& host, const host::HostImage& before, int16_t result,
                      const ReadRegion& read) {
    const auto stored = host.Parameters();
    if (result != 0 || !stored || stored->channelMode != 2) return;
    Require(host.Image().samples == AsRead(before, read).samples,
            "pass-through changed the document");
}

int16_t RunSelector(host::TestHost& host, int16_t selector) {
    if (selector == fuzz::kWholePass) return host.RunPass(true);
    constexpr int16_t kUntouched = 0x7777;
    const int16_t result = host.Call(selector, kUntouched);
    if (selector != 0) return result;
    Require(result == kUntouched, "about wrote the result");
    return 0;
}

void Run(const fuzz::FuzzCase& c) {
    const int64_t kitBefore = kit::LiveAllocations();
    host::TestHost host(&PluginMain);
    robust::SetUp(c.situation, host);
    kit::FailAllocation(c.failKitAllocation);
    for (int16_t selector : c.selectors) {
        const host::HostImage before = host.Image();
        const int16_t result = RunSelector(host, selector);
        Require(KnownResult(result, c.situation), "unknown result code");
        if (selector == 3 || selector == fuzz::kWholePass)
            CheckPassThrough(host, before, result, RegionRead(c.situation));
    }
    kit::FailAllocation(0);
    host.Handles().FailAllocation(0);
    for (const std::string& breach : robust::Breaches(host, kitBefore))
        Require(false, breach.c_str());
    robust::ReleaseFallbackHandles(host);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Run(fuzz::DecodeFuzzCase(data, size));
    return 0;
}
