/*
 * Checks when the host's script services may be used and when they ask for the dialog. Each
 * parameterized case begins with a complete Services, applies at most one change and compares two
 * answers: whether the services are usable, and whether a higher version is the reason for
 * refusing them. The tests after the table cover a null pointer and the play mode.
 */
#include "shell/script_services.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

int16_t Noop() {
    return 0;
}

// Complete services of version 0 whose every operation slot is set (the slots are never called).
struct Services {
    // Zeroing comes first and leaves both tables at version 0; the counts and slots are filled in
    // afterwards. services points at the reader and writer inside this same object, so a copy
    // would still refer to the original's tables.
    Services() {
        std::memset(&reader, 0, sizeof(reader));
        std::memset(&writer, 0, sizeof(writer));
        reader.count = kReaderOperations;
        writer.count = kWriterOperations;
        FillSlots(&reader, kReaderOperations);
        FillSlots(&writer, kWriterOperations);
        services = ScriptServices{0, 0, 0, 0, nullptr, &writer, &reader};
    }
    // Slots are 8 bytes wide and follow an 8-byte header, so slot 3 starts at byte 8 + 3 * 8 = 32.
    // Copying bytes lets one loop serve both table types.
    static void FillSlots(void* table, int32_t count) {
        auto slot = reinterpret_cast<uintptr_t>(&Noop);
        for (int32_t i = 0; i < count; ++i)
            std::memcpy(static_cast<uint8_t*>(table) + 8 + i * 8, &slot, 8);
    }
    static void ClearSlot(void* table, int32_t index) {
        std::memset(static_cast<uint8_t*>(table) + 8 + index * 8, 0, 8);
    }
    ScriptReaderProcs reader;
    ScriptWriterProcs writer;
    ScriptServices services;
};

struct UsableCase {
    const char* name;
    std::function<void(Services&)> change;
    bool usable;
    bool newer;
};

class ScriptServicesTest : public ::testing::TestWithParam<UsableCase> {};

TEST_P(ScriptServicesTest, Usability) {
    Services s;
    GetParam().change(s);
    bool newer = false;
    EXPECT_EQ(ScriptServicesUsable(&s.services, &newer), GetParam().usable);
    EXPECT_EQ(newer, GetParam().newer);
}

// A version above 0 is refused and reported as newer. A version below 0, a missing table, a short
// count or a single empty slot is refused without that report.
INSTANTIATE_TEST_SUITE_P(
    Services, ScriptServicesTest,
    ::testing::Values(
        UsableCase{"Complete", [](Services&) {}, true, false},
        UsableCase{"LaterVersion", [](Services& s) { s.services.version = 1; }, false, true},
        UsableCase{"NegativeVersion", [](Services& s) { s.services.version = -1; }, false, false},
        UsableCase{"NoReader", [](Services& s) { s.services.reader = nullptr; }, false, false},
        UsableCase{"NoWriter", [](Services& s) { s.services.writer = nullptr; }, false, false},
        UsableCase{"LaterReader", [](Services& s) { s.reader.version = 1; }, false, true},
        UsableCase{"ShortReader", [](Services& s) { s.reader.count = 17; }, false, false},
        UsableCase{"NegativeWriter", [](Services& s) { s.writer.version = -1; }, false, false},
        UsableCase{"LaterWriter", [](Services& s) { s.writer.version = 2; }, false, true},
        UsableCase{"ShortWriter", [](Services& s) { s.writer.count = 15; }, false, false},
        UsableCase{"LastReaderSlotEmpty",
                   [](Services& s) { Services::ClearSlot(&s.reader, kReaderOperations - 1); },
                   false, false},
        UsableCase{"UnusedWriterSlotEmpty", [](Services& s) { Services::ClearSlot(&s.writer, 3); },
                   false, false}),
    [](const ::testing::TestParamInfo<UsableCase>& info) { return info.param.name; });

TEST(ScriptServices, NullServicesAreUnusable) {
    bool newer = false;
    EXPECT_FALSE(ScriptServicesUsable(nullptr, &newer));
    EXPECT_FALSE(newer);
}

TEST(ScriptServices, OnlyPlayMode1WantsTheDialog) {
    Services s;
    // The values 2 and -1 rule out a mere test for nonzero or positive.
    for (int16_t mode : {0, 2, -1}) {
        s.services.playMode = mode;
        EXPECT_FALSE(ScriptWantsDialog(&s.services)) << mode;
    }
    s.services.playMode = 1;
    EXPECT_TRUE(ScriptWantsDialog(&s.services));
}

}  // namespace
