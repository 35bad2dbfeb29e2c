#include "shell/host_identity/availability_alerts.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/shell/dialogs/dialog_driver.h"

namespace {

const std::string kNeeds3 = "This plug-in requires Orvane Canvion\xAE 3.0 or later functionality.";
const std::string kNeeds4 = "This plug-in requires Orvane Canvion\xAE 4.0 or later functionality.";
const std::string kIncompatible =
    "This plug-in is incompatible with this version of the host program.";

void* Present() {
    static int target;
    return &target;
}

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
    dialogtest::BoxWatch watch;
    const HandleServices services = UsableHandleServices();
    EXPECT_NE(RequireHandleServices(&services), 0);
    EXPECT_TRUE(watch.boxes.empty());
}

TEST(AvailabilityAlerts, AMissingServiceNamesTheHostVersionItNeeds) {
    dialogtest::BoxWatch watch;
    EXPECT_EQ(RequireHandleServices(nullptr), 0);
    EXPECT_EQ(RequireScriptServices(nullptr), 0);
    HandleServices old = UsableHandleServices();
    old.version = 0;
    EXPECT_EQ(RequireHandleServices(&old), 0);
    ASSERT_EQ(watch.boxes.size(), 3u);
    EXPECT_EQ(watch.boxes[0].text, kNeeds3);
    EXPECT_EQ(watch.boxes[1].text, kNeeds4);
    EXPECT_EQ(watch.boxes[2].text, kNeeds3);
    EXPECT_EQ(watch.boxes[0].owner, nullptr);
}

TEST(AvailabilityAlerts, ANewerTableIsIncompatible) {
    dialogtest::BoxWatch watch;
    HandleServices newer = UsableHandleServices();
    newer.version = 2;
    EXPECT_EQ(RequireHandleServices(&newer), 0);
    ASSERT_EQ(watch.boxes.size(), 1u);
    EXPECT_EQ(watch.boxes[0].text, kIncompatible);
}

}  // namespace
