// A named, versioned reference to a host suite, acquired from the current suite broker on first
// use and given back by Release (and on destruction). Acquire failures throw the broker's status,
// or 'Parm' when no broker is recorded, as a uint32_t.
#pragma once

#include <cstdint>

#include "shell/host_geometry.h"
#include "shell/suite_tables.h"

constexpr uint32_t kNoBrokerError = 0x5061726D;  // 'Parm'

template <class Table>
class SuiteRef {
  public:
    SuiteRef(const char* name, int32_t version) : version(version), name(name) {}
    ~SuiteRef() { Release(); }
    SuiteRef(const SuiteRef&) = delete;
    SuiteRef& operator=(const SuiteRef&) = delete;

    // The table, acquired first when the reference is empty; null when the broker reported
    // success without filling it.
    const Table* Get() {
        if (suite == nullptr) Acquire();
        return static_cast<const Table*>(suite);
    }

    void Acquire() {
        if (CurrentSuiteBroker == nullptr) throw kNoBrokerError;
        lastError = CurrentSuiteBroker->acquire(name, version, &suite);
        if (lastError != 0) throw static_cast<uint32_t>(lastError);
    }

    // Gives the suite back while a broker is recorded; otherwise the reference stays as it is.
    void Release() {
        if (suite == nullptr || name == nullptr || CurrentSuiteBroker == nullptr) return;
        CurrentSuiteBroker->release(name, version);
        suite = nullptr;
    }

    const void* Suite() const { return suite; }
    int32_t Version() const { return version; }
    const char* Name() const { return name; }
    int32_t LastError() const { return lastError; }

  private:
    const void* suite = nullptr;
    int32_t version;
    const char* name;
    int32_t lastError = 0;
};

// The module's static references, constructed at load in this order and released at unload in
// the reverse order.
extern SuiteRef<HostServiceSuite0> HostService0Ref;
extern SuiteRef<HostServiceSuite1> HostService1Ref;
extern SuiteRef<HostServiceSuite2> HostService2Ref;
extern SuiteRef<HostServiceSuite3> HostService3Ref;
extern SuiteRef<HostServiceSuite4> HostService4Ref;
extern SuiteRef<HostServiceSuite5> HostService5Ref;
extern SuiteRef<UiHooksSuite1> UiHooksRef;
extern SuiteRef<HandleSuite2> HandleSuiteRef;
extern SuiteRef<ZStringSuite1> ZStringRef;
extern SuiteRef<AccessSuite3> AccessRef;
extern SuiteRef<FileListSuite4> FileListRef;
extern SuiteRef<BufferSuite1> BufferSuite1Ref;
extern SuiteRef<BufferSuite2> BufferSuite2Ref;
extern SuiteRef<BufferProcs2> BufferProcsRef;
extern SuiteRef<ChannelPortsSuite3> ChannelPortsRef;
extern SuiteRef<RuntimeSuite5> RuntimeRef;
extern SuiteRef<PropertySuite1> PropertyRef;
extern SuiteRef<AliasUtilitySuite1> AliasUtilityRef;
extern SuiteRef<ResourceSuite3> ResourceRef;
extern SuiteRef<ScriptingSuite> Scripting2Ref;
extern SuiteRef<ScriptingSuite> Scripting3Ref;

// Releases every static reference but the second buffer suite, the buffer procedures and the
// second scripting suite, which are left to unload.
void ReleaseAllSuites();

// The module's platform instance handle: the stored one for a null plug-in reference, else the
// one the host's access suite reports (and then stores).
void* LookupModuleInstance(void* plugin);
