// The host's scripting services: a descriptor of key/value pairs for this run, and the reader
// and writer tables that move the eight settings out of and into descriptors.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/handle_services.h"
#include "shell/host_handle.h"

using ScriptToken = void*;

#pragma pack(push, 4)

struct ScriptReaderProcs {
    int16_t version;  // 0
    int16_t count;    // at least 18
    int32_t reserved;
    ScriptToken (*open)(HostHandle descriptor, const uint32_t* keys);
    int16_t (*close)(ScriptToken token);
    uint8_t (*nextKey)(ScriptToken token, uint32_t* key, uint32_t* type, int32_t* flags);
    int16_t (*getInteger)(ScriptToken token, int32_t* value);
    int16_t (*getFloat)(ScriptToken token, double* value);
    void* reserved48;
    int16_t (*getBoolean)(ScriptToken token, uint8_t* value);
    void* more[11];  // further operations the module does not call, all required present
};

struct ScriptWriterProcs {
    int16_t version;  // 0
    int16_t count;    // at least 16
    int32_t reserved;
    ScriptToken (*open)();
    int16_t (*close)(ScriptToken token, HostHandle* newDescriptor);
    int16_t (*putInteger)(ScriptToken token, uint32_t key, int32_t value);
    int16_t (*putFloat)(ScriptToken token, uint32_t key, const double* value);
    void* reserved40;
    int16_t (*putBoolean)(ScriptToken token, uint32_t key, uint8_t value);
    void* reserved56[5];
    // Puts a handle's contents under `key` with `type`; on success the host has copied them.
    int16_t (*putHandle)(ScriptToken token, uint32_t key, uint32_t type, HostHandle handle);
    void* more[4];
};

struct ScriptServices {
    int16_t version;     // the module works with 0 only
    int16_t playMode;    // 1: the host wants the dialog
    int16_t recordMode;  // set to 0 after writing
    int16_t reserved;
    HostHandle descriptor;  // this run's pairs, or null
    ScriptWriterProcs* writer;
    ScriptReaderProcs* reader;
};

#pragma pack(pop)

constexpr int32_t kReaderOperations = 18;
constexpr int32_t kWriterOperations = 16;

static_assert(offsetof(ScriptReaderProcs, open) == 8);
static_assert(offsetof(ScriptReaderProcs, close) == 16);
static_assert(offsetof(ScriptReaderProcs, nextKey) == 24);
static_assert(offsetof(ScriptReaderProcs, getInteger) == 32);
static_assert(offsetof(ScriptReaderProcs, getFloat) == 40);
static_assert(offsetof(ScriptReaderProcs, getBoolean) == 56);
static_assert(sizeof(ScriptReaderProcs) == 8 + 8 * kReaderOperations);
static_assert(offsetof(ScriptWriterProcs, open) == 8);
static_assert(offsetof(ScriptWriterProcs, close) == 16);
static_assert(offsetof(ScriptWriterProcs, putInteger) == 24);
static_assert(offsetof(ScriptWriterProcs, putFloat) == 32);
static_assert(offsetof(ScriptWriterProcs, putBoolean) == 48);
static_assert(offsetof(ScriptWriterProcs, putHandle) == 96);
static_assert(sizeof(ScriptWriterProcs) == 8 + 8 * kWriterOperations);
static_assert(offsetof(ScriptServices, playMode) == 2);
static_assert(offsetof(ScriptServices, recordMode) == 4);
static_assert(offsetof(ScriptServices, descriptor) == 8);
static_assert(offsetof(ScriptServices, writer) == 16);
static_assert(offsetof(ScriptServices, reader) == 24);

// Version 0 with both tables of version 0, all their operations present. A later version of
// the services or of a table sets *newer when it is given.
bool ScriptServicesUsable(const ScriptServices* services, bool* newer);
bool ScriptWantsDialog(const ScriptServices* services);

// Closes the reader, disposes the consumed descriptor; returns the close status.
int16_t EndScriptRead(ScriptServices* services, const HandleServices* handles, ScriptToken* token);
// Closes the writer; the descriptor it hands back replaces the services' one. Returns 0.
int16_t EndScriptWrite(ScriptServices* services, const HandleServices* handles, ScriptToken* token);
