/*
 * Turns the plain description of a run into the state of a test host, and frees afterwards what
 * the module put on the platform's memory. The caller stores the result of Describe in the
 * Situation, and SetUp hands it to the host with the document, geometry and faults before the
 * pass.
 */
#include "tests/robustness/host_situation.h"

#include "shell/fallback_handle.h"
#include "tools/host_layout.h"

namespace robust {

host::Descriptor Describe(const Settings& s) {
    using host::FourCc;
    return {host::IntegerValue(FourCc("CHAN"), s.channelMode),
            host::IntegerValue(FourCc("RADI"), s.radius),
            host::IntegerValue(FourCc("INTS"), s.intensity),
            host::FloatValue(FourCc("SHAD"), s.shadows),
            host::FloatValue(FourCc("MIDT"), s.midtones),
            host::FloatValue(FourCc("HIGH"), s.highlights),
            host::BooleanValue(FourCc("HALO"), s.halo),
            host::BooleanValue(FourCc("LIMT"), s.limit)};
}

void SetUp(const Situation& s, host::TestHost& host) {
    host.SetImage(s.document);
    if (s.filterArea) host.SetFilterArea(*s.filterArea);
    host.SetRowPadding(s.rowPadding);
    host.SetWideGeometry(s.wide);
    host.Faults() = s.faults;
    host.Scripting().Faults() = s.readerFaults;
    host.Scripting().Offer(s.descriptor);
    if (s.refuseChannelPorts) host.Broker().Refuse(host::kChannelPortsSuite);
    if (s.refuseBuffer) host.Broker().Refuse(host::kBufferSuite);
    host.Handles().FailAllocation(s.failHandlesFrom);
}

void ReleaseFallbackHandles(host::TestHost& host) {
    const HostHandle globals = reinterpret_cast<HostHandle>(host.DataSlot());
    // Handles the host owns are left to the host. The slot is not cleared, so call this once for
    // each host.
    if (globals != nullptr && !host.Handles().Owns(globals)) FallbackHandleDispose(globals);
    const HostHandle parameters = host.ParametersHandle();
    if (parameters != nullptr && !host.Handles().Owns(parameters))
        FallbackHandleDispose(parameters);
}

}  // namespace robust
