// The module's static suite references, in their order of construction, and the lookups that
// use them.
#include "shell/module_entry.h"
#include "shell/suite_ref.h"

// Ties suite names and versions to typed SuiteRef globals and keeps the cached ModuleInstance
// handle current. All the references live in one translation unit, so they are constructed top to
// bottom as written, and moving a definition changes that order. LookupModuleInstance reaches the
// host through AccessRef and stores what it finds in ModuleInstance, which later calls fall back
// on.
const char kChannelPortsSuiteName[] = "Canvion ChannelPorts Suite for Plug-ins";
const char kBufferSuiteName[] = "Canvion Buffer Suite for Plug-ins";

namespace {

const char kScriptingSuiteName[] = "JavaScript Scripting Suite";

}  // namespace

SuiteRef<HostServiceSuite0> HostService0Ref("7c3e9a41-5b2d-4f08-a6c1-93e05d7b2f14", 3);
SuiteRef<HostServiceSuite1> HostService1Ref("e2a85f10-4c7b-49d3-8e62-1fb04c9a7d35", 3);
SuiteRef<HostServiceSuite2> HostService2Ref("3f9d62c8-a017-4e5b-b3d4-c2867e1a05f9", 2);
SuiteRef<HostServiceSuite3> HostService3Ref("a61b0e7d-93f4-4c28-9d1a-58e3f2b604c7", 3);
SuiteRef<HostServiceSuite4> HostService4Ref("0d4c87e2-6fa3-41b9-85e0-7b29c1d3e648", 2);
SuiteRef<HostServiceSuite5> HostService5Ref("b58e3a9f-2c61-4d07-a9f5-e4103b6c8d72", 1);
SuiteRef<UiHooksSuite1> UiHooksRef("Canvion UIHooks Suite for Plug-ins", 1);
SuiteRef<HandleSuite2> HandleSuiteRef("Canvion Handle Suite for Plug-ins", 2);
SuiteRef<ZStringSuite1> ZStringRef("OV ZString Suite", 1);
SuiteRef<AccessSuite3> AccessRef("KR Access Suite", 3);
SuiteRef<FileListSuite4> FileListRef("Canvion GetFileList Suite for Plug-ins", 4);
// One name in two versions: the tables have different types, so each version needs a reference of
// its own.
SuiteRef<BufferSuite1> BufferSuite1Ref(kBufferSuiteName, 1);
SuiteRef<BufferSuite2> BufferSuite2Ref(kBufferSuiteName, 2);
SuiteRef<BufferProcs2> BufferProcsRef("Canvion Buffer Procs for Plug-ins", 2);
SuiteRef<ChannelPortsSuite3> ChannelPortsRef(kChannelPortsSuiteName, 3);
SuiteRef<RuntimeSuite5> RuntimeRef("KR Runtime Suite", 5);
SuiteRef<PropertySuite1> PropertyRef("Canvion Property Suite for Plug-ins", 1);
SuiteRef<AliasUtilitySuite1> AliasUtilityRef("Canvion Alias Utility Suite", 1);
SuiteRef<ResourceSuite3> ResourceRef("Canvion Resource Suite for Plug-ins", 3);
// Versions 2 and 3 share one opaque table type, so only the number tells these two references
// apart.
SuiteRef<ScriptingSuite> Scripting2Ref(kScriptingSuiteName, 2);
SuiteRef<ScriptingSuite> Scripting3Ref(kScriptingSuiteName, 3);

void ReleaseAllSuites() {
    HostService0Ref.Release();
    HostService1Ref.Release();
    HostService2Ref.Release();
    HostService3Ref.Release();
    HostService4Ref.Release();
    HostService5Ref.Release();
    HandleSuiteRef.Release();  // before the UI hooks
    UiHooksRef.Release();
    ZStringRef.Release();
    AccessRef.Release();
    FileListRef.Release();
    BufferSuite1Ref.Release();
    ChannelPortsRef.Release();
    RuntimeRef.Release();
    PropertyRef.Release();
    AliasUtilityRef.Release();
    ResourceRef.Release();
    Scripting2Ref.Release();
}

// A null plugin, or an access reference that cannot be had, gives back the cached handle
// unchanged; only the steps after that write the cache.
void* LookupModuleInstance(void* plugin) {
    if (plugin == nullptr) return ModuleInstance;
    const AccessSuite3* suite = AccessRef.Get();
    void* access = nullptr;
    // A broker that reported success without a table leaves nothing to call.
    if (suite == nullptr || suite->getReference(plugin, &access) != 0 || access == nullptr)
        return ModuleInstance;
    // Zeroed first, so a handle the suite leaves unset reads as null below.
    AccessRecord record{};
    if (suite->getRecord(access, &record) != 0) {
        // Unlike the earlier exits, a failed record read drops the cached handle, so later
        // fallbacks return null too.
        ModuleInstance = nullptr;
        return nullptr;
    }
    // The second handle wins when both are set; if both are null, null is cached.
    ModuleInstance = record.secondHandle != nullptr ? record.secondHandle : record.firstHandle;
    return ModuleInstance;
}
