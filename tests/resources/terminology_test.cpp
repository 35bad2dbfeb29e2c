/*
 * Parses the module's AETE resource into nested structures and compares them with the expected
 * suite, event and parameters. ReadTerminology reads the header and calls ReadSuite for each
 * suite, which calls ReadEvent for each event; all three advance the same ByteReader. The format
 * is read without offsets or record lengths, so a field read in the wrong order or width shifts
 * everything after it. The check that reading ends at the resource's last byte guards against
 * that.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "tests/resources/byte_reader.h"
#include "tests/resources/module_under_test.h"

namespace {

struct Parameter {
    std::string name, keyword, type, description;
    std::uint16_t flags;
    // Lets the test compare whole parameter lists at once. A field added to the structure must be
    // added here too, or differences in it go unnoticed.
    bool operator==(const Parameter& o) const {
        return name == o.name && keyword == o.keyword && type == o.type &&
               description == o.description && flags == o.flags;
    }
    // GoogleTest finds this by argument type and uses it to show parameters in failure messages;
    // without it they would appear as raw bytes.
    friend void PrintTo(const Parameter& p, std::ostream* os) {
        *os << p.name << " " << p.keyword << " " << p.type << " " << p.description << " "
            << p.flags;
    }
};

struct Event {
    std::string name, description, eventClass, id;
    std::string replyType, replyDescription;
    std::uint16_t replyFlags;
    std::string directType, directDescription;
    std::uint16_t directFlags;
    std::vector<Parameter> parameters;
};

struct Suite {
    std::string name, description, code;
    std::uint16_t level, version;
    std::vector<Event> events;
};

// The last three counts are stored without any records: the reader takes only the numbers, so it
// fits resources where they are zero.
struct Terminology {
    std::uint16_t format;
    std::uint8_t major, minor;
    std::uint16_t language, script;
    std::vector<Suite> suites;
    std::uint16_t classes, comparisons, enumerations;
    std::size_t end;
};

// The assignments follow the stored order and can't be rearranged: name and description, class and
// id, the reply, the direct parameter, then the counted parameters.
Event ReadEvent(ByteReader& in) {
    Event event;
    event.name = in.PascalText();
    event.description = in.PascalText();
    event.eventClass = in.Code();
    event.id = in.Code();
    event.replyType = in.Code();
    event.replyDescription = in.PascalText();
    event.replyFlags = in.U16();
    event.directType = in.Code();
    event.directDescription = in.PascalText();
    event.directFlags = in.U16();
    // The count is read once, before the first parameter; a count of zero leaves the list empty
    // and reads nothing more.
    for (std::uint16_t count = in.U16(); count > 0; --count) {
        Parameter parameter;
        parameter.name = in.PascalText();
        parameter.keyword = in.Code();
        parameter.type = in.Code();
        parameter.description = in.PascalText();
        parameter.flags = in.U16();
        event.parameters.push_back(parameter);
    }
    return event;
}

// Takes the reader by reference, so that the caller goes on where this suite's last event ended.
Suite ReadSuite(ByteReader& in) {
    Suite suite;
    suite.name = in.PascalText();
    suite.description = in.PascalText();
    suite.code = in.Code();
    suite.level = in.U16();
    suite.version = in.U16();
    for (std::uint16_t count = in.U16(); count > 0; --count)
        suite.events.push_back(ReadEvent(in));
    return suite;
}

Terminology ReadTerminology(const std::vector<std::uint8_t>& bytes) {
    ByteReader in(bytes);
    Terminology t;
    t.format = in.U16();
    t.major = in.U8();
    t.minor = in.U8();
    t.language = in.U16();
    t.script = in.U16();
    for (std::uint16_t count = in.U16(); count > 0; --count)
        t.suites.push_back(ReadSuite(in));
    t.classes = in.U16();
    t.comparisons = in.U16();
    t.enumerations = in.U16();
    // Taken after the three counts, so that it marks the end of everything read.
    t.end = in.Offset();
    return t;
}

TEST(Terminology, OneSuiteWithOneEventEndingAfterTheThreeZeroCounts) {
    std::vector<std::uint8_t> bytes = ModuleResource("AETE", VEXA_TERMINOLOGY_ID);
    // Stops before the reader is given an empty resource.
    ASSERT_FALSE(bytes.empty());
    Terminology t = ReadTerminology(bytes);
    EXPECT_EQ(t.format, 1);
    EXPECT_EQ(t.major, 1);
    EXPECT_EQ(t.minor, 0);
    EXPECT_EQ(t.language, 0);
    EXPECT_EQ(t.script, 0);
    // Fatal, because the first suite is indexed below.
    ASSERT_EQ(t.suites.size(), 1u);
    EXPECT_EQ(t.classes, 0);
    EXPECT_EQ(t.comparisons, 0);
    EXPECT_EQ(t.enumerations, 0);
    // Neither unread bytes at the end nor a differing layout may remain.
    EXPECT_EQ(t.end, bytes.size());

    const Suite& suite = t.suites[0];
    EXPECT_EQ(suite.name, "VX Extensions");
    EXPECT_EQ(suite.description, "Orvane example plug-ins");
    EXPECT_EQ(suite.code, "sdK1");
    EXPECT_EQ(suite.level, 1);
    EXPECT_EQ(suite.version, 1);
    ASSERT_EQ(suite.events.size(), 1u);
}

TEST(Terminology, EventDeclaresItsReplyDirectParameterAndThreeParameters) {
    Terminology t = ReadTerminology(ModuleResource("AETE", VEXA_TERMINOLOGY_ID));
    // Checked again here because each test parses the resource for itself and can run without the
    // other.
    ASSERT_EQ(t.suites.size(), 1u);
    ASSERT_EQ(t.suites[0].events.size(), 1u);
    const Event& event = t.suites[0].events[0];
    EXPECT_EQ(event.name, "VEXA 3.0");
    EXPECT_EQ(event.description, "filter plug-in");
    EXPECT_EQ(event.eventClass, "sdK1");
    EXPECT_EQ(event.id, "sdK1");
    EXPECT_EQ(event.replyType, "null");
    EXPECT_EQ(event.replyDescription, "");
    EXPECT_EQ(event.replyFlags, 0);
    EXPECT_EQ(event.directType, "#ImR");
    EXPECT_EQ(event.directDescription, "");
    EXPECT_EQ(event.directFlags, 0xB000);
    // Fields in the order name, keyword, type, description, flags. The comparison also covers the
    // number and order of the parameters.
    std::vector<Parameter> expected = {
        {"Horizontal", "Hrzn", "long", "horizontal position", 0},
        {"Vertical", "Vrtc", "long", "vertical position", 0},
        {"Intensity", "Intn", "doub", "Intensity", 0},
    };
    EXPECT_EQ(event.parameters, expected);
}

}  // namespace
