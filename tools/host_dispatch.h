// The module calls the host through plain function pointers that carry no context, so the host
// whose entry-point call is in progress is recorded here and every callback goes to it.
#pragma once

#include <cstdint>

#include "tools/host_layout.h"

namespace host {

class HostBroker;
class HostHandles;
class HostScripting;
class TestHost;

// Told true when a callback of the module into the host begins and false when it ends, so that
// a test can tell the host's own work from the module's.
using CallbackObserver = void (*)(bool entering);

struct ActiveServices {
    TestHost* host = nullptr;
    HostHandles* handles = nullptr;
    HostScripting* scripting = nullptr;
    HostBroker* broker = nullptr;
    CallbackObserver observer = nullptr;
};

// The services of the call in progress; all null between calls.
ActiveServices& Active();

namespace trampoline {

Handle NewHandle(int32_t size);
void DisposeHandle(Handle handle);
int32_t GetHandleSize(Handle handle);
int16_t SetHandleSize(Handle handle, int32_t size);
void* LockHandle(Handle handle, uint8_t moveHigh);
void UnlockHandle(Handle handle);

int16_t AdvanceState();

void* ReaderOpen(Handle descriptor, const uint32_t* keys);
int16_t ReaderClose(void* token);
uint8_t ReaderNextKey(void* token, uint32_t* key, uint32_t* type, int32_t* flags);
int16_t ReaderGetInteger(void* token, int32_t* value);
int16_t ReaderGetFloat(void* token, double* value);
int16_t ReaderGetBoolean(void* token, uint8_t* value);
void* WriterOpen();
int16_t WriterClose(void* token, Handle* descriptor);
int16_t WriterPutInteger(void* token, uint32_t key, int32_t value);
int16_t WriterPutFloat(void* token, uint32_t key, const double* value);
int16_t WriterPutBoolean(void* token, uint32_t key, uint8_t value);
// Fills the table slots the module has no business calling.
int16_t Unused();

int32_t AcquireSuite(const char* name, int32_t version, const void** suite);
int32_t ReleaseSuite(const char* name, int32_t version);
void DisposeBuffer(void** bufferId);

}  // namespace trampoline
}  // namespace host
