/*
 * Checks the functions that test whether a host service can be used. They return nonzero and stay
 * silent when it can; otherwise they return 0 and show one message box. A missing or too old
 * service names the host version it needs, while a table newer than expected is called
 * incompatible. Each test sets up the module's resources and a BoxWatch first, then reads the
 * recorded boxes in the order of the calls.
 */
#include "shell/host_identity/availability_alerts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/message_box.h"
#include "tests/shell/dialogs/dialog_driver.h"

namespace {

// The registered sign is the single byte AE, as in Windows-1252, not its UTF-8 form. The space
// behind it also ends the hex escape, which would otherwise take in a following hex digit.
const std::string kNeeds3 = "This plug-in requires Orvane Canvion\xAE 3.0 or later functionality.";
const std::string kNeeds4 = "This plug-in requires Orvane Canvion\xAE 4.0 or later functionality.";
const std::string kIncompatible =
    "This plug-in is incompatible with this version of the host program.";

// Gives a non-null address that lasts for the whole run. It is the address of an int, so it may be
// tested for null but not called.
void* Present() {
    static int target;
    return &target;
}

// Fills in just the fields set here and leaves the rest zero. The first test shows that this is
// enough, so the cases below can spoil one field and know what caused the refusal.
HandleServices UsableHandleServices() {
    HandleServices services{};
    services.version = 1;
    services.count = 8;
    services.newHandle = reinterpret_cast<HostHandle (*)(int32_t)>(Present());
    services.dispose = reinterpret_cast<void (*)(HostHandle)>(Present());
    services.getSize = reinterpret_cast<int32_t (*)(HostHandle)>(Present());
    services.setSize = reinterpret_cast<int16_t (*)(HostHandle, int32_t)>(Present());
    return services;
}

TEST(AvailabilityAlerts, AUsableServiceShowsNothing) {
    dialogtest::ModuleResources resources;
    dialogtest::BoxWatch watch;
    const HandleServices services = UsableHandleServices();
    EXPECT_NE(RequireHandleServices(&services), 0);
    EXPECT_TRUE(watch.boxes.empty());
}

TEST(AvailabilityAlerts, AMissingServiceNamesTheHostVersionItNeeds) {
    dialogtest::ModuleResources resources;
    dialogtest::BoxWatch watch;
    EXPECT_EQ(RequireHandleServices(nullptr), 0);
    EXPECT_EQ(RequireScriptServices(nullptr), 0);
    HandleServices old = UsableHandleServices();
    // One below the accepted version, which is reported like a missing table and not as
    // incompatible.
    old.version = 0;
    EXPECT_EQ(RequireHandleServices(&old), 0);
    ASSERT_EQ(watch.boxes.size(), 3u);
    EXPECT_EQ(watch.boxes[0].text, kNeeds3);
    EXPECT_EQ(watch.boxes[1].text, kNeeds4);
    EXPECT_EQ(watch.boxes[2].text, kNeeds3);
    // The box is shown without an owner window.
    EXPECT_EQ(watch.boxes[0].owner, nullptr);
}

TEST(AvailabilityAlerts, ANewerTableIsIncompatible) {
    dialogtest::ModuleResources resources;
    dialogtest::BoxWatch watch;
    HandleServices newer = UsableHandleServices();
    // One above the accepted version: the table exists, so naming a required host version would
    // mislead.
    newer.version = 2;
    EXPECT_EQ(RequireHandleServices(&newer), 0);
    ASSERT_EQ(watch.boxes.size(), 1u);
    EXPECT_EQ(watch.boxes[0].text, kIncompatible);
}

std::string Needs(const char* version) {
    return std::string("This plug-in requires Orvane Canvion\xAE ") + version +
           " or later functionality.";
}

struct MemberCase {
    const char* name;
    // The checks take different pointer types, so each is wrapped with its null argument in a call
    // that has no parameters.
    std::function<uint8_t()> missing;  // the member given no table or procedure
    const char* version;
};

class MissingService : public ::testing::TestWithParam<MemberCase> {};

TEST_P(MissingService, NamesTheVersionItNeeds) {
    dialogtest::ModuleResources resources;
    dialogtest::BoxWatch watch;
    EXPECT_EQ(GetParam().missing(), 0);
    ASSERT_EQ(watch.boxes.size(), 1u);
    EXPECT_EQ(watch.boxes[0].text, Needs(GetParam().version));
    EXPECT_EQ(watch.boxes[0].icon, platform::kWarningIcon);
}

// The version text depends on the service, from 2.5 to 4.0. Proc252 also covers a version of three
// parts.
INSTANTIATE_TEST_SUITE_P(
    Members, MissingService,
    ::testing::Values(
        MemberCase{"Script", [] { return RequireScriptServices(nullptr); }, "4.0"},
        MemberCase{"ThreeProcs", [] { return RequireThreeProcTable(nullptr); }, "4.0"},
        MemberCase{"TwoProcs", [] { return RequireTwoProcTable(nullptr); }, "2.5"},
        MemberCase{"Handles", [] { return RequireHandleServices(nullptr); }, "3.0"},
        MemberCase{"Resources", [] { return RequireResourceProcs(nullptr); }, "3.0"},
        MemberCase{"Buffers", [] { return RequireBufferProcs(nullptr); }, "2.5"},
        MemberCase{"Colors", [] { return RequireColorServices(nullptr); }, "2.5"},
        MemberCase{"Proc30", [] { return RequireServiceProc30(nullptr); }, "3.0"},
        MemberCase{"Proc252", [] { return RequireServiceProc252(nullptr); }, "2.5.2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AvailabilityAlerts, NewerProcedureTablesAreIncompatible) {
    dialogtest::ModuleResources resources;
    dialogtest::BoxWatch watch;
    // One head serves both checks. It is present but newer than either accepts, so neither shows
    // the version message that a null pointer gives.
    ProcTableHead head{2, 3, 0};
    EXPECT_EQ(RequireThreeProcTable(&head), 0);
    EXPECT_EQ(RequireTwoProcTable(&head), 0);
    ASSERT_EQ(watch.boxes.size(), 2u);
    EXPECT_EQ(watch.boxes[0].text, kIncompatible);
    EXPECT_EQ(watch.boxes[1].text, kIncompatible);
}

TEST(AvailabilityAlerts, APresentProcedureShowsNothing) {
    dialogtest::ModuleResources resources;
    dialogtest::BoxWatch watch;
    // For a single procedure a non-null address is enough.
    EXPECT_NE(RequireServiceProc30(Present()), 0);
    EXPECT_NE(RequireServiceProc252(Present()), 0);
    EXPECT_TRUE(watch.boxes.empty());
}

}  // namespace
