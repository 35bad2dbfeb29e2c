// Host identification from version data the emulated executable serves: the module's own
// version resource with bytes patched, or any bytes; sizes reported as the data needs, 0,
// 65535, beyond what any version data holds, or short of it; paths that do not fit.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_require.h"
#include "fuzz/host/host_cases.h"
#include "fuzz/host/host_input.h"
#include "platform/linux/executable_file.h"
#include "platform/resource.h"
#include "shell/host_identity/host_tables.h"
#include "shell/host_identity/host_version.h"
#include "shell/host_result.h"

namespace fuzz {
namespace {

const char kExecutable[] = "/usr/local/bin/canvion";

std::vector<uint8_t> TakeVersionResource(FuzzBytes& in) {
    if (in.Byte() % 2 == 0) {
        const size_t size = (in.Byte() | in.Byte() << 8) % 4096;
        auto bytes = TakeBlock(in, size);
        return std::vector<uint8_t>(bytes.get(), bytes.get() + size);
    }
    // The patches go into a copy, so the module's own resource stays intact for later inputs.
    const std::optional<platform::ResourceData> own =
        platform::FindModuleResource(nullptr, platform::kVersionResource, 1);
    Require(own.has_value(), "the module has no version resource");
    std::vector<uint8_t> bytes(own->bytes, own->bytes + own->size);
    // Up to 15 single bytes are overwritten, which keeps most of the structure parseable; the
    // modulo needs a resource that is not empty.
    for (int patches = in.Byte() % 16; patches > 0; --patches) {
        const size_t at = (in.Byte() | in.Byte() << 8) % bytes.size();
        bytes[at] = in.Byte();
    }
    // One input in four cuts the data to anything from 0 bytes to its full size; the + 1 lets the
    // full size occur and the resize never grows it.
    if (in.Byte() % 4 == 0) bytes.resize((in.Byte() | in.Byte() << 8) % (bytes.size() + 1));
    return bytes;
}

std::optional<uint32_t> TakeDataSize(FuzzBytes& in, size_t resourceSize) {
    switch (in.Byte() % 6) {
        case 1:
            return 0;
        case 2:
            return 65535;
        case 3:
            return 65536 + (in.Byte() | in.Byte() << 8);
        case 4:
            // The min stops the subtraction from wrapping: 10 bytes less 30 gives 0, not a huge
            // size.
            return static_cast<uint32_t>(resourceSize - std::min<size_t>(resourceSize, in.Byte()));
        case 5:
            return in.Raw<uint32_t>() % 0x50000;
        default:
            return std::nullopt;
    }
}

// Code 0 is accepted without a table row, which also lets a cleared record through.
bool KnownHost(int32_t code) {
    if (code == 0) return true;
    for (const HostNameRow& row : HostNameTable)
        if (row.signature == code) return true;
    return false;
}

}  // namespace

void CheckReadHostVersionInfo(FuzzBytes& in) {
    const std::vector<uint8_t> resource = TakeVersionResource(in);
    const std::optional<uint32_t> size = TakeDataSize(in, resource.size());
    const uint8_t pathLength = in.Byte();
    // Path lengths of 250 to 255 give a path of that many letters; smaller values keep the normal
    // path, so most inputs get as far as the version data.
    const std::string path = pathLength >= 250 ? std::string(pathLength, 'p') : kExecutable;
    platform::SetEmulatedExecutable(path, resource);
    platform::OverrideVersionDataSize(size);
    HostVersionInfo info;
    // A non-zero pattern, so that a field the routine leaves unset shows up in the checks below.
    std::memset(&info, 0xA5, sizeof info);
    const int16_t result = ReadHostVersionInfo(info);
    // The emulated executable and the size override outlive this call, so both are put back before
    // any check and the next input does not inherit them.
    platform::SetEmulatedExecutable(kExecutable, {});
    platform::OverrideVersionDataSize(std::nullopt);

    Require(result == 0 || result == kResultNoMemory, "ReadHostVersionInfo: result");
    if (result != 0)
        Require(info.hostCode == 0 && info.major == 0 && info.minor == 0 && info.fix == 0 &&
                    info.buildStage == 0 && info.platformCode == 0,
                "ReadHostVersionInfo: record not cleared");
    // From here on the checks apply to failures too. A cleared record has platform code 0 and
    // build stage 0, so it passes them only while kDebugBuild is 0.
    Require(KnownHost(info.hostCode), "ReadHostVersionInfo: host code of no host");
    Require(info.buildStage == kDebugBuild || info.buildStage == kPreReleaseBuild ||
                info.buildStage == kReleaseBuild,
            "ReadHostVersionInfo: build stage");
    Require(info.platformCode == 0 ||
                (info.platformCode >= kPlatformNt && info.platformCode <= kPlatformOther),
            "ReadHostVersionInfo: platform code");
    // Platform code 0 means no fixed file information was read, and then the build stage must be
    // kDebugBuild.
    Require(info.platformCode != 0 || info.buildStage == kDebugBuild,
            "ReadHostVersionInfo: build stage without fixed file information");
}

}  // namespace fuzz
