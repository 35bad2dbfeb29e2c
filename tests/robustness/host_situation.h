// A host's situation for one run of the module: the document, the settings its descriptor
// offers, its geometry and the faults its services commit. Tests and the fuzz target describe
// their runs with it and set a test host up from it.
#pragma once

#include <cstdint>
#include <optional>

#include "tools/host_image.h"
#include "tools/host_scripting.h"
#include "tools/test_host.h"

namespace robust {

// The eight settings, all offered by the descriptor; the defaults are the module's.
struct Settings {
    int32_t channelMode = 1;
    int32_t radius = 1;
    int32_t intensity = 75;
    double shadows = 0.0;
    double midtones = 0.0;
    double highlights = 0.0;
    uint8_t halo = 1;
    uint8_t limit = 0;
};

host::Descriptor Describe(const Settings& settings);

struct Situation {
    host::Descriptor descriptor;
    host::HostImage document;
    int32_t rowPadding = 0;
    host::WideGeometry wide = host::WideGeometry::None;
    std::optional<host::Area> filterArea;
    host::HostFaults faults;
    host::ReaderFaults readerFaults;
    bool refuseChannelPorts = false;
    bool refuseBuffer = false;
    int32_t failHandlesFrom = 0;  // see HostHandles::FailAllocation
};

void SetUp(const Situation& situation, host::TestHost& host);

// The globals and the parameter block live on the platform's memory when the host's handle
// table is unusable. A host keeps its data slot for good; a test host that ends releases them.
void ReleaseFallbackHandles(host::TestHost& host);

}  // namespace robust
