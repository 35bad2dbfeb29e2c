// Opening and initialising the globals, and creating the parameter block.
#include "shell/filter_globals.h"

#include <new>

#include "shell/host_result.h"

FilterGlobals* OpenFilterGlobals(int16_t* result, HostCallRecord* record,
                                 const HandleServices* services, int32_t size, intptr_t* data,
                                 GlobalsInit init) {
    HostHandle handle = reinterpret_cast<HostHandle>(*data);
    // An empty data slot marks the first call; afterwards the slot holds the handle made then.
    const bool created = handle == nullptr;
    if (created) {
        handle = HandleNew(services, size);
        if (handle == nullptr) return nullptr;
    }
    void* address = HandleLock(services, handle, true);
    if (address == nullptr) {
        // Only a handle made in this call is disposed; one from the slot still belongs to the
        // slot. Both null returns leave *result and *data unwritten, so the caller has to notice
        // them.
        if (created) HandleDispose(services, handle);
        return nullptr;
    }
    // Construction clears the members once; repeating it on a later call would wipe the kept
    // state.
    FilterGlobals* globals =
        created ? new (address) FilterGlobals{} : static_cast<FilterGlobals*>(address);
    // These two pointers belong to the current call and are renewed each time. They must be set
    // before init runs, which reads the record and reports through the result slot.
    globals->resultSlot = result;
    *result = kResultOk;
    globals->hostRecord = record;
    if (created) {
        (globals->*init)();
        *data = reinterpret_cast<intptr_t>(handle);
    }
    return globals;
}

void FilterGlobals::InitGlobals() {
    documentInformation = hostRecord->documentInformation;
    for (void*& id : bufferIds)
        id = nullptr;
    channelPortsSuite = static_cast<const ChannelPortsSuite3*>(
        AcquireSuite(kChannelPortsSuiteName, kChannelPortsSuiteVersion));
    // Attempted even when the first failed.
    bufferSuite =
        static_cast<const BufferSuite2*>(AcquireSuite(kBufferSuiteName, kBufferSuiteVersion));
    // Running last, a memory failure here replaces a missing-suite result.
    EnsureParameters();
}

const void* FilterGlobals::AcquireSuite(const char* name, int32_t version) {
    const SuiteBroker* broker = hostRecord->suiteBroker;
    const void* suite = nullptr;
    // A null broker counts as a refusal. Success leaves the result alone, so an earlier failure is
    // not hidden.
    if (broker != nullptr && broker->acquire(name, version, &suite) == 0) return suite;
    *resultSlot = kResultSuiteMissing;
    return nullptr;
}

void FilterGlobals::EnsureParameters() {
    // An existing block is kept, so its settings are not reset to the defaults.
    if (hostRecord->parameters != nullptr) return;
    hostRecord->parameters = HandleNew(Handles(), sizeof(ParameterBlock));
    if (hostRecord->parameters == nullptr) {
        *resultSlot = kResultNoMemory;
        return;
    }
    WriteDefaultParameters(Parameters());
}

ParameterBlock* FilterGlobals::Parameters() const {
    // Looked up afresh on each call, since hostRecord can change between entry-point calls.
    HostHandle handle = hostRecord->parameters;
    return handle == nullptr ? nullptr : static_cast<ParameterBlock*>(*handle);
}
