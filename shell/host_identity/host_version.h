// Which host has loaded the module, and its version: read once per load from the version
// resource of the process's executable, then asked for by family of hosts.
#pragma once

#include <cstdint>

struct HostVersionInfo {
    int32_t hostCode;      // the host's signature; 0 when not identified
    uint8_t major;         // from the head of the file-version text
    uint8_t minor;         // from its tail
    uint8_t fix;           // from its tail
    uint8_t buildStage;    // 0 debug, 2 pre-release, 3 release
    uint8_t platformCode;  // 10, 11 or 12; 0 without fixed file information
};

// Build stages and platform codes.
constexpr uint8_t kDebugBuild = 0;
constexpr uint8_t kPreReleaseBuild = 2;
constexpr uint8_t kReleaseBuild = 3;
constexpr uint8_t kPlatformNt = 10;
constexpr uint8_t kPlatformWindows16 = 11;
constexpr uint8_t kPlatformOther = 12;

// The module's record, and whether the version resource has been read (at most once per load).
extern HostVersionInfo HostVersion;
extern bool hostVersionTried;

// The packed version when the host belongs to the family that starts with `key` in
// HostFamilyTable (the first entry equal to it); 0 for a key not there and for key 0.
int32_t QueryHostVersion(int32_t key);
// The packed version when the host's signature is one of the codes (a run ended by 0), else 0;
// also 0 when the host is not identified or has no platform code. Reads the version resource
// on the first call.
int32_t MatchHostFamily(const int32_t* codes);
// major << 24 | minor << 20 | fix << 16 | platformCode, formed unsigned: a minor or fix above 15
// spills into its neighbour.
int32_t PackedHostVersion(const HostVersionInfo& info);

// Fills the record from the executable's version resource: 0, also when the resource is missing
// or incomplete (the record keeps what was found), -108 when its data cannot be allocated.
int16_t ReadHostVersionInfo(HostVersionInfo& info);
void ClearHostVersionInfo(HostVersionInfo& info);

uint8_t BuildStageFromFlags(int32_t flagsMask, int32_t flags);
uint8_t PlatformFromFileOS(int32_t fileOS);
