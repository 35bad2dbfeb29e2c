// The host suites the module knows by name: their names as the broker knows them and their
// function tables. A table the module never calls into is an opaque type of its own.
#pragma once

#include <cstddef>
#include <cstdint>

extern const char kChannelPortsSuiteName[];
extern const char kBufferSuiteName[];
constexpr int32_t kChannelPortsSuiteVersion = 3;
constexpr int32_t kBufferSuiteVersion = 2;

struct ChannelPortsSuite3;

struct BufferSuite2 {
    void* allocate;
    void (*dispose)(void** bufferId);  // gives a buffer back and clears its identifier
};

// The access record of the module, as the access suite fills it.
struct AccessRecord {
    void* firstHandle;
    void* secondHandle;
};

struct AccessSuite3 {
    void* reserved0[2];
    int32_t (*getReference)(void* plugin, void** accessReference);
    void* reserved24[3];
    int32_t (*getRecord)(void* accessReference, AccessRecord* record);
};
static_assert(offsetof(AccessSuite3, getReference) == 16);
static_assert(offsetof(AccessSuite3, getRecord) == 48);

// The six services the host names by identifier texts.
struct HostServiceSuite0;
struct HostServiceSuite1;
struct HostServiceSuite2;
struct HostServiceSuite3;
struct HostServiceSuite4;
struct HostServiceSuite5;
struct UiHooksSuite1;
struct HandleSuite2;
struct ZStringSuite1;

// The file-list suite, of which the module calls only the procedure that opens a web address
// (its result is not used).
struct FileListSuite4 {
    void* reserved0[3];
    int32_t (*browseAddress)(const char* address);
};
static_assert(offsetof(FileListSuite4, browseAddress) == 24);

struct BufferSuite1;
struct BufferProcs2;
struct RuntimeSuite5;
struct PropertySuite1;
struct AliasUtilitySuite1;
struct ResourceSuite3;
struct ScriptingSuite;  // versions 2 and 3
