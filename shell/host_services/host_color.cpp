/*
 * Fills, copies and rescales four-component colours. The copy and both depth conversions run
 * through one template that checks the pointers and applies a per-component function, so they
 * share the same null handling and all work in place.
 */
#include "shell/host_services/host_color.h"

#include "shell/host_result.h"

namespace {

// Writes f(component) of each source component into the destination.
template <typename Convert>
int16_t ConvertComponents(HostColor* destination, const HostColor* source, Convert convert) {
    if (destination == nullptr || source == nullptr) return kResultMissingArgument;
    const HostColor in = *source;  // the two may be one colour
    for (int i = 0; i < 4; ++i)
        destination->components[i] = static_cast<uint16_t>(convert(in.components[i]));
    return kResultOk;
}

}  // namespace

int16_t SetHostColor(HostColor* color, uint16_t c0, uint16_t c1, uint16_t c2, uint16_t c3) {
    if (color == nullptr) return kResultMissingArgument;
    *color = HostColor{{c0, c1, c2, c3}};
    return kResultOk;
}

int16_t CopyHostColor(HostColor* destination, const HostColor* source) {
    return ConvertComponents(destination, source, [](uint32_t c) { return c; });
}

int16_t HostColor16To8(HostColor* destination, const HostColor* source) {
    // The low byte is lost, so a round trip is not exact: 0x1234 becomes 0x12, and HostColor8To16
    // makes 0x1200 of it.
    return ConvertComponents(destination, source, [](uint32_t c) { return c >> 8; });
}

int16_t HostColor8To16(HostColor* destination, const HostColor* source) {
    // Bits above the low eight drop out: 300 (0x012C) gives 0x2C00, the same as 44 would.
    return ConvertComponents(destination, source, [](uint32_t c) { return (c << 8) & 0xFFFFu; });
}
