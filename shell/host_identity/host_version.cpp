/*
 * Tells whether the running host belongs to a family of signature codes, and with which version.
 * QueryHostVersion turns a key into a run of HostFamilyTable, and MatchHostFamily looks for the
 * host's code in that run. The answer comes from the shared HostVersion record, filled on the
 * first match request.
 */
#include "shell/host_identity/host_version.h"

#include "shell/host_identity/host_tables.h"

HostVersionInfo HostVersion{};
bool hostVersionTried = false;

namespace {

constexpr int32_t kDebugFlag = 0x1;       // VS_FF_DEBUG
constexpr int32_t kPreReleaseFlag = 0x2;  // VS_FF_PRERELEASE
constexpr int32_t kFileOsNt = 0x00040000;
constexpr int32_t kFileOsWindows16 = 0x1;

}  // namespace

int32_t QueryHostVersion(int32_t key) {
    if (key == 0) return 0;
    for (int i = 0; i < kHostFamilyEntries; ++i) {
        // A key from inside a family leaves out the codes before it: the second code of the first
        // run tests three of its four.
        if (HostFamilyTable[i] == key) return MatchHostFamily(&HostFamilyTable[i]);
    }
    return 0;
}

int32_t MatchHostFamily(const int32_t* codes) {
    if (!hostVersionTried) {
        if (ReadHostVersionInfo(HostVersion) != 0) ClearHostVersionInfo(HostVersion);
        // Set after a failed read too, so the cleared record stands and later calls return 0
        // without another try.
        hostVersionTried = true;
    }
    if (HostVersion.hostCode == 0 || HostVersion.platformCode == 0) return 0;
    for (const int32_t* code = codes; *code != 0; ++code) {
        if (*code == HostVersion.hostCode) return PackedHostVersion(HostVersion);
    }
    return 0;
}

int32_t PackedHostVersion(const HostVersionInfo& info) {
    // Version 4.0.1 on platform 10 gives 0x0401000A.
    const uint32_t packed = uint32_t{info.major} << 24 | uint32_t{info.minor} << 20 |
                            uint32_t{info.fix} << 16 | info.platformCode;
    return static_cast<int32_t>(packed);
}

void ClearHostVersionInfo(HostVersionInfo& info) {
    info = HostVersionInfo{};
}

uint8_t BuildStageFromFlags(int32_t flagsMask, int32_t flags) {
    // A flag counts only where the mask has it set as well; debug wins over pre-release.
    if ((flagsMask & flags & kDebugFlag) != 0) return kDebugBuild;
    if ((flagsMask & flags & kPreReleaseFlag) != 0) return kPreReleaseBuild;
    return kReleaseBuild;
}

uint8_t PlatformFromFileOS(int32_t fileOS) {
    if (fileOS == kFileOsNt) return kPlatformNt;
    if (fileOS == kFileOsWindows16) return kPlatformWindows16;
    return kPlatformOther;
}
