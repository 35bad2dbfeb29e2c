// The host applications the module can tell apart: by the internal name of their executable's
// version resource, and in families of signature codes that a caller asks about.
#pragma once

#include <cstdint>

struct HostNameRow {
    const char* internalName;
    int32_t signature;
};

constexpr int kHostNameRows = 11;
constexpr int kHostFamilyEntries = 23;

// The host's own signature.
extern const int32_t kHostSignature;

extern const HostNameRow HostNameTable[kHostNameRows];
// Nine families, each a run of codes ended by 0.
extern const int32_t HostFamilyTable[kHostFamilyEntries];

// The signature of the first row whose name the internal name equals, or is a prefix of,
// ignoring the case of A to Z; 0 when there is none.
int32_t HostCodeFromInternalName(const char* internalName);
