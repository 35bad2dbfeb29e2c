/*
 * Checks the references that fetch function tables from the host on first use and give them back
 * later, and the lookup of the module's instance handle that is built on one of them. A fake
 * broker is put into the global CurrentSuiteBroker and logs each acquire and release as
 * "name/version", so the tests can compare both the calls and their order. References and the
 * stored handle are globals that outlive a test, which is why the fixtures reset them before and
 * after each one.
 */
#include "shell/suite_ref.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/module_entry.h"

namespace {

// A broker that records its calls; acquire answers with `status` and fills the suite with
// `table` (also on failure when `fillOnFailure`).
struct Broker {
    // Static, because the broker table holds plain function pointers that get no object to work
    // on. SetUp resets all five members for each test.
    static int32_t status;
    static bool fillOnFailure;
    static const void* table;
    static std::vector<std::string> acquired;
    static std::vector<std::string> released;

    static int32_t Acquire(const char* name, int32_t version, const void** suite) {
        acquired.push_back(std::string(name) + "/" + std::to_string(version));
        // On a plain refusal the caller's pointer is not written at all, so whatever it held
        // before stays.
        if (status == 0 || fillOnFailure) *suite = table;
        return status;
    }
    static int32_t Release(const char* name, int32_t version) {
        released.push_back(std::string(name) + "/" + std::to_string(version));
        return 0;
    }
    static constexpr SuiteBroker kTable{Acquire, Release};
};
int32_t Broker::status = 0;
bool Broker::fillOnFailure = false;
const void* Broker::table = nullptr;
std::vector<std::string> Broker::acquired;
std::vector<std::string> Broker::released;
// The address of kTable is taken, which before C++17 needs this definition; since C++17 the member
// is inline and the line is a permitted repeat.
constexpr SuiteBroker Broker::kTable;

// Every test starts with no broker recorded and a fresh call log, and leaves every static
// reference released, so nothing is given back at exit.
class SuiteRefTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CurrentSuiteBroker = nullptr;
        Broker::status = 0;
        Broker::fillOnFailure = false;
        Broker::table = &tableStorage;
        Broker::acquired.clear();
        Broker::released.clear();
    }
    void TearDown() override {
        // A release without a broker keeps the suite, so the fake one goes back in first, even
        // after a test that cleared it. ReleaseAllSuites leaves three references alone, and these
        // are released one by one.
        CurrentSuiteBroker = &Broker::kTable;
        ReleaseAllSuites();
        BufferSuite2Ref.Release();
        BufferProcsRef.Release();
        Scripting3Ref.Release();
        CurrentSuiteBroker = nullptr;
    }
    // Only its address is used, as a recognisable table pointer; nothing is called through it.
    int tableStorage = 0;
};

// Looks without calling Get, which would acquire. The name goes into the message because a failure
// reports the same line here for all references.
template <class Table>
void ExpectEmpty(const SuiteRef<Table>& ref, int32_t version) {
    EXPECT_EQ(ref.Suite(), nullptr) << ref.Name();
    EXPECT_EQ(ref.Version(), version) << ref.Name();
    EXPECT_EQ(ref.LastError(), 0) << ref.Name();
}

// Accepts the 8-4-4-4-12 form of a UUID: 36 characters with hyphens at 8, 13, 18 and 23 and
// hexadecimal digits elsewhere. Upper-case digits are refused.
bool IsIdentifierText(const char* name) {
    if (std::strlen(name) != 36) return false;
    for (int i = 0; i < 36; ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = name[i];
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        if (hyphen ? c != '-' : !hex) return false;
    }
    return true;
}

TEST_F(SuiteRefTest, StaticReferencesStartEmpty) {
    ExpectEmpty(HostService0Ref, 3);
    ExpectEmpty(HostService1Ref, 3);
    ExpectEmpty(HostService2Ref, 2);
    ExpectEmpty(HostService3Ref, 3);
    ExpectEmpty(HostService4Ref, 2);
    ExpectEmpty(HostService5Ref, 1);
    ExpectEmpty(UiHooksRef, 1);
    ExpectEmpty(HandleSuiteRef, 2);
    ExpectEmpty(ZStringRef, 1);
    ExpectEmpty(AccessRef, 3);
    ExpectEmpty(FileListRef, 4);
    ExpectEmpty(BufferSuite1Ref, 1);
    ExpectEmpty(BufferSuite2Ref, 2);
    ExpectEmpty(BufferProcsRef, 2);
    ExpectEmpty(ChannelPortsRef, 3);
    ExpectEmpty(RuntimeRef, 5);
    ExpectEmpty(PropertyRef, 1);
    ExpectEmpty(AliasUtilityRef, 1);
    ExpectEmpty(ResourceRef, 3);
    ExpectEmpty(Scripting2Ref, 2);
    ExpectEmpty(Scripting3Ref, 3);
}

TEST_F(SuiteRefTest, NamesSharedByVersionsAreOneText) {
    // EXPECT_EQ on two char pointers compares addresses, so equal text in two places would fail
    // here; EXPECT_STREQ below compares the characters.
    EXPECT_EQ(BufferSuite1Ref.Name(), BufferSuite2Ref.Name());
    EXPECT_EQ(Scripting2Ref.Name(), Scripting3Ref.Name());
    EXPECT_STREQ(BufferSuite2Ref.Name(), "Canvion Buffer Suite for Plug-ins");
    for (const char* name :
         {HostService0Ref.Name(), HostService1Ref.Name(), HostService2Ref.Name(),
          HostService3Ref.Name(), HostService4Ref.Name(), HostService5Ref.Name()})
        EXPECT_TRUE(IsIdentifierText(name)) << name;
}

// LastError stays 0 because no broker was there to give a status; the thrown code is the only sign
// of this failure.
TEST_F(SuiteRefTest, GetWithoutBrokerThrowsParm) {
    SuiteRef<RuntimeSuite5> ref("KR Runtime Suite", 5);
    try {
        ref.Get();
        FAIL() << "no exception";
    } catch (uint32_t code) {
        EXPECT_EQ(code, 0x5061726Du);
    }
    EXPECT_EQ(ref.LastError(), 0);
    EXPECT_EQ(ref.Suite(), nullptr);
}

TEST_F(SuiteRefTest, RefusedAcquireRecordsAndThrowsTheStatus) {
    CurrentSuiteBroker = &Broker::kTable;
    Broker::status = -30900;
    SuiteRef<PropertySuite1> ref("Property", 1);
    // The status is thrown as unsigned but kept signed in LastError. Get and Acquire each reach
    // the broker, which makes the two calls counted below.
    EXPECT_THROW(ref.Get(), uint32_t);
    try {
        ref.Acquire();
    } catch (uint32_t code) {
        EXPECT_EQ(code, static_cast<uint32_t>(-30900));
    }
    EXPECT_EQ(ref.LastError(), -30900);
    EXPECT_EQ(Broker::acquired.size(), 2u);  // a later Get asks again

    // A broker that filled the suite despite its status is not asked again.
    Broker::fillOnFailure = true;
    // This Get still throws because of the status, but the pointer is now filled, so the next Get
    // returns it without a call. The count therefore goes from 2 to 3, not to 4.
    EXPECT_THROW(ref.Get(), uint32_t);
    EXPECT_EQ(ref.Get(), static_cast<const void*>(Broker::table));
    EXPECT_EQ(Broker::acquired.size(), 3u);
    ref.Release();
}

// The stored pointer works as the flag: while it is set Get makes no call, and once Release has
// cleared it a second Release makes none either.
TEST_F(SuiteRefTest, GetAcquiresOnceAndReleaseGivesBackOnce) {
    CurrentSuiteBroker = &Broker::kTable;
    SuiteRef<ZStringSuite1> ref("OV ZString Suite", 1);
    EXPECT_EQ(ref.Get(), static_cast<const void*>(Broker::table));
    EXPECT_EQ(ref.Get(), static_cast<const void*>(Broker::table));
    EXPECT_EQ(Broker::acquired, std::vector<std::string>{"OV ZString Suite/1"});
    ref.Release();
    ref.Release();
    EXPECT_EQ(Broker::released, std::vector<std::string>{"OV ZString Suite/1"});
    EXPECT_EQ(ref.Suite(), nullptr);
}

TEST_F(SuiteRefTest, ReleaseWithoutBrokerKeepsTheSuite) {
    CurrentSuiteBroker = &Broker::kTable;
    SuiteRef<ResourceSuite3> ref("Resources", 3);
    ref.Get();
    CurrentSuiteBroker = nullptr;
    ref.Release();
    EXPECT_NE(ref.Suite(), nullptr);
    // Put back before ref, which still holds its suite, goes out of scope; TearDown runs only
    // after that.
    CurrentSuiteBroker = &Broker::kTable;
}

TEST_F(SuiteRefTest, ReleaseAllGivesBackInItsOrderAndLeavesThree) {
    CurrentSuiteBroker = &Broker::kTable;
    // UiHooksRef is acquired before HandleSuiteRef but given back after it, so the expected list
    // shows an order of ReleaseAllSuites' own, not that of the acquiring.
    HostService0Ref.Get();
    UiHooksRef.Get();
    HandleSuiteRef.Get();
    BufferSuite1Ref.Get();
    BufferSuite2Ref.Get();
    BufferProcsRef.Get();
    ChannelPortsRef.Get();
    Scripting2Ref.Get();
    Scripting3Ref.Get();
    ReleaseAllSuites();
    const std::string service0 = std::string(HostService0Ref.Name()) + "/3";
    // Nine references were filled and six are given back. Those that were never acquired cause no
    // call.
    EXPECT_EQ(Broker::released,
              (std::vector<std::string>{
                  service0, "Canvion Handle Suite for Plug-ins/2",
                  "Canvion UIHooks Suite for Plug-ins/1", "Canvion Buffer Suite for Plug-ins/1",
                  "Canvion ChannelPorts Suite for Plug-ins/3", "JavaScript Scripting Suite/2"}));
    EXPECT_NE(BufferSuite2Ref.Suite(), nullptr);
    EXPECT_NE(BufferProcsRef.Suite(), nullptr);
    EXPECT_NE(Scripting3Ref.Suite(), nullptr);
    EXPECT_EQ(UiHooksRef.Suite(), nullptr);
}

// The access suite as LookupModuleInstance calls it.
struct Access {
    static int32_t referenceStatus;
    static int32_t recordStatus;
    static AccessRecord record;
    // Both operations fill their output even when they return a failure, so the tests show that
    // the status decides and not what was written.
    static int32_t GetReference(void* plugin, void** reference) {
        *reference = plugin;
        return referenceStatus;
    }
    static int32_t GetRecord(void*, AccessRecord* out) {
        *out = record;
        return recordStatus;
    }
};
int32_t Access::referenceStatus = 0;
int32_t Access::recordStatus = 0;
AccessRecord Access::record{};

class LookupTest : public SuiteRefTest {
  protected:
    // The base SetUp has to run first: it clears the broker and points the table at its own
    // storage, and both are replaced below. ModuleEntry stores &stored as the handle, which also
    // wipes out what an earlier lookup left there.
    void SetUp() override {
        SuiteRefTest::SetUp();
        suite.getReference = Access::GetReference;
        suite.getRecord = Access::GetRecord;
        Broker::table = &suite;
        Access::referenceStatus = Access::recordStatus = 0;
        Access::record = AccessRecord{&first, &second};
        ModuleEntry(&stored, 1, nullptr);
        CurrentSuiteBroker = &Broker::kTable;
    }
    // A lookup leaves a global reference holding this object's address, so the release in TearDown
    // has to come before the fixture is destroyed.
    AccessSuite3 suite{};
    int stored = 0, first = 0, second = 0, plugin = 0;
};

TEST_F(LookupTest, NullReferenceGivesTheStoredHandleWithoutTheHost) {
    EXPECT_EQ(LookupModuleInstance(nullptr), &stored);
    EXPECT_TRUE(Broker::acquired.empty());
}

// A successful lookup also replaces the stored handle, so the later call with null gives &first
// and no longer &stored. Both lookups through the host share one acquire.
TEST_F(LookupTest, PrefersTheSecondHandleThenTheFirst) {
    EXPECT_EQ(LookupModuleInstance(&plugin), &second);
    EXPECT_EQ(ModuleInstance, &second);
    Access::record.secondHandle = nullptr;
    EXPECT_EQ(LookupModuleInstance(&plugin), &first);
    EXPECT_EQ(LookupModuleInstance(nullptr), &first);
    EXPECT_EQ(Broker::acquired.size(), 1u);
}

// The two failures differ: without a reference the stored handle is kept and returned, while a
// failed record replaces it with null, as the last call shows.
TEST_F(LookupTest, FailuresOfTheTwoOperations) {
    Access::referenceStatus = -1;
    EXPECT_EQ(LookupModuleInstance(&plugin), &stored);
    Access::referenceStatus = 0;
    Access::recordStatus = -1;
    EXPECT_EQ(LookupModuleInstance(&plugin), nullptr);
    EXPECT_EQ(LookupModuleInstance(nullptr), nullptr);
}

// The exception leaves before the stored handle is touched.
TEST_F(LookupTest, RefusedAccessSuitePropagates) {
    Broker::status = 7;
    EXPECT_THROW(LookupModuleInstance(&plugin), uint32_t);
    EXPECT_EQ(ModuleInstance, &stored);
}

}  // namespace
