/*
 * Checks who owns a handle after PutDescriptorHandle passes it to a script writer. DescriptorHost
 * supplies both sides as static functions: a put operation that records its arguments and returns
 * a chosen status, and a handle table that counts disposals. Status 0 must lead to one disposal
 * and a cleared variable, while any other tested outcome leaves the handle with the caller.
 */
#include "shell/host_services/descriptor_handle.h"

#include <gtest/gtest.h>

#include "shell/parameter_block.h"

namespace {

constexpr uint32_t kKey = FourCharCode("obj ");
constexpr uint32_t kType = FourCharCode("Objc");

// A writer whose handle operation records what it was given and answers with `status`, and a
// handle table that counts disposals.
struct DescriptorHost {
    static int16_t status;
    static uint32_t key, type;
    static HostHandle given;
    static int disposals;

    static int16_t PutHandle(ScriptToken, uint32_t k, uint32_t t, HostHandle handle) {
        key = k;
        type = t;
        given = handle;
        return status;
    }
    static HostHandle New(int32_t) { return nullptr; }
    // Frees nothing, which lets the fixture use the address of its own member as a handle.
    static void Dispose(HostHandle) { ++disposals; }
    static int32_t GetSize(HostHandle) { return 0; }
    static int16_t SetSize(HostHandle, int32_t) { return 0; }
};
int16_t DescriptorHost::status;
uint32_t DescriptorHost::key;
uint32_t DescriptorHost::type;
HostHandle DescriptorHost::given;
int DescriptorHost::disposals;

class DescriptorHandle : public ::testing::Test {
  protected:
    void SetUp() override {
        // The status isn't reset here, so a test that reaches the writer must set it first.
        DescriptorHost::disposals = 0;
        DescriptorHost::given = nullptr;
        writer.putHandle = DescriptorHost::PutHandle;
        services.writer = &writer;
    }
    ScriptWriterProcs writer{};
    ScriptServices services{};
    // Version 1 with eight operations. The last two are null, and the disposal checked here works
    // without them.
    HandleServices handles{1,
                           8,
                           0,
                           DescriptorHost::New,
                           DescriptorHost::Dispose,
                           DescriptorHost::GetSize,
                           DescriptorHost::SetSize,
                           nullptr,
                           nullptr};
    void* data = nullptr;
    HostHandle handle = &data;
};

TEST_F(DescriptorHandle, TakenHandleIsDisposedAndCleared) {
    DescriptorHost::status = 0;
    EXPECT_EQ(PutDescriptorHandle(&services, &handles, nullptr, kKey, kType, &handle), 0);
    EXPECT_EQ(DescriptorHost::given, &data);
    EXPECT_EQ(DescriptorHost::key, kKey);
    EXPECT_EQ(DescriptorHost::type, kType);
    EXPECT_EQ(DescriptorHost::disposals, 1);
    EXPECT_EQ(handle, nullptr);
}

TEST_F(DescriptorHandle, RefusedHandleStaysWithTheCaller) {
    DescriptorHost::status = -1715;
    EXPECT_EQ(PutDescriptorHandle(&services, &handles, nullptr, kKey, kType, &handle), -1715);
    EXPECT_EQ(DescriptorHost::disposals, 0);
    // The handle is still valid and still the caller's to dispose of after a refusal.
    EXPECT_EQ(handle, &data);
}

TEST_F(DescriptorHandle, NullHandleVariableIsAMissingArgument) {
    EXPECT_EQ(PutDescriptorHandle(&services, &handles, nullptr, kKey, kType, nullptr), -1715);
    // PutHandle would have stored its argument, so null shows that the writer was not reached.
    EXPECT_EQ(DescriptorHost::given, nullptr);
}

}  // namespace
