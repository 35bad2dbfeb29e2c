// Callbacks into the active host.
#include "tools/host_dispatch.h"

#include "tools/host_broker.h"
#include "tools/host_handles.h"
#include "tools/host_scripting.h"
#include "tools/test_host.h"

namespace host {

// Turns context-free function-pointer calls into method calls on the host now active. The one
// ActiveServices object is shared by all callers, and its pointers must be set before a forwarding
// callback runs, as nothing here checks them. Handle, scripting and suite calls go to their own
// services, and results come back unchanged or converted to the integer types the tables use.
ActiveServices& Active() {
    static ActiveServices active;
    return active;
}

namespace trampoline {

Handle NewHandle(int32_t size) {
    return Active().handles->New(size);
}

void DisposeHandle(Handle handle) {
    Active().handles->Dispose(handle);
}

int32_t GetHandleSize(Handle handle) {
    return Active().handles->GetSize(handle);
}

int16_t SetHandleSize(Handle handle, int32_t size) {
    return Active().handles->SetSize(handle, size);
}

// The second argument only keeps the expected signature; blocks are locked wherever they lie.
void* LockHandle(Handle handle, uint8_t /*moveHigh*/) {
    return Active().handles->Lock(handle);
}

void UnlockHandle(Handle handle) {
    Active().handles->Unlock(handle);
}

int16_t AdvanceState() {
    return Active().host->AdvanceState();
}

void* ReaderOpen(Handle descriptor, const uint32_t* keys) {
    return Active().scripting->ReaderOpen(descriptor, keys);
}

int16_t ReaderClose(void* token) {
    return Active().scripting->ReaderClose(token);
}

// The flags are always zero, even when no key is left; key and type are then not written.
uint8_t ReaderNextKey(void* token, uint32_t* key, uint32_t* type, int32_t* flags) {
    *flags = 0;
    return Active().scripting->ReaderNextKey(token, key, type) ? 1 : 0;
}

// In the three getters the type tag decides how many bytes ReaderGet writes: 4 for an integer, 8
// for a float, 1 for a boolean. Tag and pointer type must therefore change together.
int16_t ReaderGetInteger(void* token, int32_t* value) {
    return Active().scripting->ReaderGet(token, ScriptType::Integer, value);
}

int16_t ReaderGetFloat(void* token, double* value) {
    return Active().scripting->ReaderGet(token, ScriptType::Float, value);
}

int16_t ReaderGetBoolean(void* token, uint8_t* value) {
    return Active().scripting->ReaderGet(token, ScriptType::Boolean, value);
}

void* WriterOpen() {
    return Active().scripting->WriterOpen();
}

int16_t WriterClose(void* token, Handle* descriptor) {
    return Active().scripting->WriterClose(token, descriptor);
}

int16_t WriterPutInteger(void* token, uint32_t key, int32_t value) {
    return Active().scripting->WriterPut(token, IntegerValue(key, value));
}

// The float comes by pointer, unlike the integer and boolean, and is read at once, so it must not
// be null.
int16_t WriterPutFloat(void* token, uint32_t key, const double* value) {
    return Active().scripting->WriterPut(token, FloatValue(key, *value));
}

int16_t WriterPutBoolean(void* token, uint32_t key, uint8_t value) {
    return Active().scripting->WriterPut(token, BooleanValue(key, value));
}

// Needs no active host, unlike the other callbacks: it only returns a failing status.
int16_t Unused() {
    return -1;
}

int32_t AcquireSuite(const char* name, int32_t version, const void** suite) {
    return Active().broker->Acquire(name, version, suite);
}

int32_t ReleaseSuite(const char* name, int32_t version) {
    return Active().broker->Release(name, version);
}

void DisposeBuffer(void** bufferId) {
    Active().broker->DisposeBuffer(bufferId);
}

}  // namespace trampoline
}  // namespace host
