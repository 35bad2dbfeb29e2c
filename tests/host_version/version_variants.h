// The variants of the executable's version resource the host identification tests read, and
// what each should give.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "shell/host_identity/host_version.h"

namespace versiontest {

struct Variant {
    const char* name;  // the resource script's name
    HostVersionInfo expected;
    int32_t familyKey;  // a key of the host's family
    int32_t packed;     // what that family's query answers
};

const std::vector<Variant>& Variants();

// Makes the variant the executable's version resource and starts a fresh load (nothing read
// yet). On Windows a program carries one variant: false for any other.
bool UseVariant(const Variant& variant);

#if !defined(_WIN32)
// The variant's version resource as the resource compiler wrote it.
std::vector<uint8_t> VariantResource(const std::string& name);
#endif

int32_t Code(const char (&code)[5]);

}  // namespace versiontest

inline bool operator==(const HostVersionInfo& a, const HostVersionInfo& b) {
    return a.hostCode == b.hostCode && a.major == b.major && a.minor == b.minor && a.fix == b.fix &&
           a.buildStage == b.buildStage && a.platformCode == b.platformCode;
}

inline void PrintTo(const HostVersionInfo& v, std::ostream* os) {
    *os << "host 0x" << std::hex << v.hostCode << std::dec << " version " << int{v.major} << "."
        << int{v.minor} << "." << int{v.fix} << " stage " << int{v.buildStage} << " platform "
        << int{v.platformCode};
}
