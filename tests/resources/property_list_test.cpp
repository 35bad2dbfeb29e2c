/*
 * Checks the module's PIPL resource both as parsed records and as raw bytes. PropertyListBytes
 * fetches the resource, ReadPropertyList walks it once from front to back, and the tests compare
 * the records with values that small builder functions put together byte by byte. The builders
 * don't go through the reader, so a reading mistake can't cancel itself out in the expected
 * values. Records and expectations are paired by index, so their order counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "tests/resources/byte_reader.h"
#include "tests/resources/module_under_test.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Property {
    std::string vendor;
    std::string key;
    std::uint32_t id;
    Bytes value;
};

struct PropertyList {
    std::uint16_t format;
    std::uint32_t version;
    std::vector<Property> properties;
    // Offset just past the last property read; equal to the resource's size when no bytes are left
    // over.
    std::size_t end;
};

PropertyList ReadPropertyList(const Bytes& bytes) {
    ByteReader in(bytes);
    // The reads must happen in stored order. Braces guarantee left-to-right evaluation; the
    // arguments of a call in parentheses would not.
    PropertyList list{in.U16(), in.U32(), {}, 0};
    for (std::uint32_t count = in.U32(); count > 0; --count) {
        Property property{in.Code(), in.Code(), in.U32(), {}};
        // The inner read takes the length, which must come off the reader before the value's
        // bytes. No padding is skipped afterwards, because the stored length already includes it.
        property.value = in.Bytes(in.U32());
        list.properties.push_back(property);
    }
    list.end = in.Offset();
    return list;
}

Bytes PropertyListBytes() {
    return ModuleResource("PIPL", VEXA_PROPERTY_LIST_ID);
}

// Expected values, built from their description and padded with zeros to the stored length.
Bytes Padded(Bytes value, std::size_t length) {
    // The length is the stored one, not a rounding up to four: the enable expression takes 80
    // bytes with its zero but is stored in 84. A length below the value's size would cut the
    // value.
    value.resize(length, 0);
    return value;
}
Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}
Bytes CText(const std::string& text) {
    return Text(text + '\0');
}
Bytes PascalText(const std::string& text) {
    // Braces make a vector holding one count byte; parentheses would make that many zeros. The
    // count limits the text to 255 characters.
    Bytes out{std::uint8_t(text.size())};
    Bytes chars = Text(text);
    out.insert(out.end(), chars.begin(), chars.end());
    return out;
}
// Lowest byte first: Int(16000, 2) is 0x3E80 and gives 80 3E. The width may be at most 4, since
// the value has 32 bits.
Bytes Int(std::uint32_t value, int width) {
    Bytes out;
    for (int i = 0; i < width; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
    return out;
}
Bytes Code(const std::string& code) {
    return Bytes(code.rbegin(), code.rend());
}
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

const char kEnableExpression[] =
    "in (CANVN_ImageMode, RGBMode) ||CANVN_ImageDepth == 16 ||CANVN_ImageDepth == 32";
// Ties the expression to its 79 characters and closing zero, so an accidental edit stops the
// build.
static_assert(sizeof kEnableExpression == 79 + 1);

struct PropertyCase {
    const char* key;
    Bytes value;
};

std::vector<PropertyCase> ExpectedProperties() {
    return {
        {"kind", Code("9QZF")},
        {"name", Padded(PascalText("VEXA 3.0"), 12)},
        {"catg", Padded(PascalText("VX Extensions"), 16)},
        {"vers", Bytes{0x00, 0x00, 0x04, 0x00}},
        {"8664", Padded(CText("PluginMain"), 12)},
        {"hstm", Padded(Join({Int(0, 4), Code("sdK1"), Code("sdK1"), Int(16000, 2),
                              CText("Tolvrenq-e6ce-11d3-bd6b-Mirasquel7Rx")}),
                        56)},
        {"mode", Bytes{0x5F, 0xC0, 0x00, 0x00}},
        {"enbl", Padded(CText(kEnableExpression), 84)},
        {"ms32", Join({Int(20000000, 4), Int(20000000, 4)})},
        {"wnsc", Int(1, 4)},
        {"fici", Bytes{4, 4, 7, 0, 4,  4, 15, 0, 4, 4, 15, 0, 4,  4,
                       7, 0, 4, 4, 15, 0, 4,  4, 7, 0, 4,  4, 15, 0}},
    };
}

// The size adds up as 10 bytes of header, 11 times 16 bytes of vendor, key, id and length, and 232
// bytes of values.
TEST(PropertyList, ElevenPropertiesEndExactlyAtByte418) {
    Bytes bytes = PropertyListBytes();
    ASSERT_EQ(bytes.size(), 418u);
    PropertyList list = ReadPropertyList(bytes);
    EXPECT_EQ(list.format, 1);
    EXPECT_EQ(list.version, 0u);
    ASSERT_EQ(list.properties.size(), 11u);
    EXPECT_EQ(list.end, 418u);
    for (const Property& property : list.properties) {
        SCOPED_TRACE(property.key);
        EXPECT_EQ(property.vendor, "9QZK");
        EXPECT_EQ(property.id, 0u);
        EXPECT_EQ(property.value.size() % 4, 0u);
    }
}

TEST(PropertyList, PropertiesHoldTheirValuesInOrder) {
    std::vector<Property> properties = ReadPropertyList(PropertyListBytes()).properties;
    std::vector<PropertyCase> expected = ExpectedProperties();
    // Fatal, because the loop indexes both lists by the same position.
    ASSERT_EQ(properties.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].key);
        EXPECT_EQ(properties[i].key, expected[i].key);
        EXPECT_EQ(properties[i].value, expected[i].value);
    }
}

TEST(PropertyList, CodesAreStoredWithTheirCharactersReversed) {
    Bytes bytes = PropertyListBytes();
    ASSERT_GE(bytes.size(), 26u);
    // The first property: vendor '9QZK', key 'kind', id, length, value '9QZF'.
    EXPECT_EQ(std::string(bytes.begin() + 10, bytes.begin() + 18), "KZQ9dnik");
    EXPECT_EQ(std::string(bytes.begin() + 26, bytes.begin() + 30), "FZQ9");
}

}  // namespace
