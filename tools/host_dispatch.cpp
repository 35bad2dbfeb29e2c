// Callbacks into the active host.
#include "tools/host_dispatch.h"

#include "tools/host_broker.h"
#include "tools/host_handles.h"
#include "tools/host_scripting.h"
#include "tools/test_host.h"

namespace host {

// One record for the whole process, not one per thread, created at the first use. Whoever starts
// an entry-point call has to fill it first, since the callbacks use its pointers without testing
// them.
ActiveServices& Active() {
    static ActiveServices active;
    return active;
}

namespace {

// The services of the call in progress for the length of one callback, with the observer told.
class Callback {
  public:
    // The observer is optional and is looked up afresh at the start and at the end of each
    // callback.
    Callback() : services(Active()) { Tell(true); }
    ~Callback() { Tell(false); }
    Callback(const Callback&) = delete;
    Callback& operator=(const Callback&) = delete;

    // Lets a trampoline write `Callback()->handles->...` in one expression. The temporary lives to
    // the end of that expression, so the observer hears true before the host's work and false
    // after it, even when that work throws.
    ActiveServices* operator->() const { return &services; }

  private:
    void Tell(bool entering) const {
        if (services.observer != nullptr) services.observer(entering);
    }
    ActiveServices& services;
};

}  // namespace

namespace trampoline {

// The pattern of nearly all the trampolines: pick the service from the active record and forward
// the arguments unchanged.
Handle NewHandle(int32_t size) {
    return Callback()->handles->New(size);
}

void DisposeHandle(Handle handle) {
    Callback()->handles->Dispose(handle);
}

int32_t GetHandleSize(Handle handle) {
    return Callback()->handles->GetSize(handle);
}

int16_t SetHandleSize(Handle handle, int32_t size) {
    return Callback()->handles->SetSize(handle, size);
}

// The request to move the block high is ignored; only the lock itself is passed on.
void* LockHandle(Handle handle, uint8_t /*moveHigh*/) {
    return Callback()->handles->Lock(handle);
}

void UnlockHandle(Handle handle) {
    Callback()->handles->Unlock(handle);
}

int16_t AdvanceState() {
    return Callback()->host->AdvanceState();
}

void* ReaderOpen(Handle descriptor, const uint32_t* keys) {
    return Callback()->scripting->ReaderOpen(descriptor, keys);
}

int16_t ReaderClose(void* token) {
    return Callback()->scripting->ReaderClose(token);
}

// The host's reader has no flags to give, so the module gets 0 whether or not a key was found. The
// result is narrowed to exactly 1 or 0 for the module's byte-sized boolean.
uint8_t ReaderNextKey(void* token, uint32_t* key, uint32_t* type, int32_t* flags) {
    *flags = 0;
    return Callback()->scripting->ReaderNextKey(token, key, type) ? 1 : 0;
}

// ReaderGet takes an untyped address, so the ScriptType passed here is what tells it how wide the
// value behind it is. The tag and the pointer type must agree in all three getters.
int16_t ReaderGetInteger(void* token, int32_t* value) {
    return Callback()->scripting->ReaderGet(token, ScriptType::Integer, value);
}

int16_t ReaderGetFloat(void* token, double* value) {
    return Callback()->scripting->ReaderGet(token, ScriptType::Float, value);
}

int16_t ReaderGetBoolean(void* token, uint8_t* value) {
    return Callback()->scripting->ReaderGet(token, ScriptType::Boolean, value);
}

void* WriterOpen() {
    return Callback()->scripting->WriterOpen();
}

int16_t WriterClose(void* token, Handle* descriptor) {
    return Callback()->scripting->WriterClose(token, descriptor);
}

int16_t WriterPutInteger(void* token, uint32_t key, int32_t value) {
    return Callback()->scripting->WriterPut(token, IntegerValue(key, value));
}

// The float arrives by address, unlike the other two kinds, and is read here, so the pointer must
// not be null.
int16_t WriterPutFloat(void* token, uint32_t key, const double* value) {
    return Callback()->scripting->WriterPut(token, FloatValue(key, *value));
}

int16_t WriterPutBoolean(void* token, uint32_t key, uint8_t value) {
    return Callback()->scripting->WriterPut(token, BooleanValue(key, value));
}

// Makes no Callback: the observer is not told and no active service is needed. The nonzero status
// reports failure to the caller.
int16_t Unused() {
    return -1;
}

// The suite's address comes back through the last argument; the return value is the broker's
// status.
int32_t AcquireSuite(const char* name, int32_t version, const void** suite) {
    return Callback()->broker->Acquire(name, version, suite);
}

int32_t ReleaseSuite(const char* name, int32_t version) {
    return Callback()->broker->Release(name, version);
}

void DisposeBuffer(void** bufferId) {
    Callback()->broker->DisposeBuffer(bufferId);
}

}  // namespace trampoline
}  // namespace host
