/*
 * Parses the module's version resource into a tree of nodes and checks its fixed numbers, its
 * language entry and its strings. ReadVersionBlock fetches the bytes and ReadNode builds the tree
 * by calling itself for each child, with one shared reader whose offset tells when a node is used
 * up. Each test parses the tree anew and then compares keys, raw values or decoded text.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/resource.h"
#include "resources/resource_ids.h"
#include "tests/resources/byte_reader.h"
#include "tests/resources/module_under_test.h"

namespace {

// A node of the version block: length, value length, type (1: the value is text), key, the
// value, and the child nodes, each part starting on a multiple of 4 bytes.
struct VersionNode {
    std::u16string key;
    std::uint16_t type;
    std::vector<std::uint8_t> value;
    std::vector<VersionNode> children;
    // Offset in the whole block where the node's stated length ends, not counting padding after
    // it.
    std::size_t end;

    // Joins byte pairs, low byte first, up to the first zero: 4F 00 72 00 00 00 gives "Or". An
    // empty value gives an empty text, and an odd last byte is ignored.
    std::u16string Text() const {
        std::u16string text;
        for (std::size_t i = 0; i + 1 < value.size(); i += 2) {
            char16_t c = char16_t(value[i] | (value[i + 1] << 8));
            if (c == 0) break;
            text += c;
        }
        return text;
    }
};

VersionNode ReadNode(ByteReader& in) {
    // Taken before the length is read, because the length counts from the node's first byte, its
    // own two bytes included.
    std::size_t start = in.Offset();
    VersionNode node;
    std::uint16_t length = in.U16();
    std::uint16_t valueLength = in.U16();
    node.type = in.U16();
    node.key = in.WideText();
    in.Align(4);
    // For text the value length counts 16-bit characters, otherwise bytes: a length of 5 means 10
    // bytes when the type is 1.
    node.value = in.Bytes(node.type == 1 ? 2u * valueLength : valueLength);
    in.Align(4);
    node.end = start + length;
    // Padding after a leaf's value can carry the offset past the node's end, so the test is for
    // less than, not for inequality.
    while (in.Offset() < node.end) {
        node.children.push_back(ReadNode(in));
        in.Align(4);
    }
    return node;
}

VersionNode ReadVersionBlock() {
    std::vector<std::uint8_t> bytes = ModuleResource(platform::kVersionResource, VEXA_VERSION_ID);
    ByteReader in(bytes);
    VersionNode root = ReadNode(in);
    // The root's length must cover the whole resource. A mismatch is reported, but the caller
    // still gets the tree.
    EXPECT_EQ(root.end, bytes.size());
    return root;
}

TEST(VersionBlock, FixedPartIdentifiesVersion15Library) {
    VersionNode root = ReadVersionBlock();
    EXPECT_EQ(root.key, u"VS_VERSION_INFO");
    // Thirteen 32-bit fields make 52 bytes.
    ASSERT_EQ(root.value.size(), 52u);
    ByteReader in(root.value);
    // Listed in stored order, since each read moves on by one field. Versions keep the major
    // number in the upper half: 0xF0000 is 15 shifted by 16 bits, that is 15.0.
    std::vector<std::pair<const char*, std::uint32_t>> expected = {
        {"signature", 0xFEEF04BD},
        {"structure version", 0x10000},
        {"file version high", 0xF0000},
        {"file version low", 0},
        {"product version high", 0xF0000},
        {"product version low", 0},
        {"flags mask", 0x3F},
        {"flags", 0},
        {"operating system", 0x40004},
        {"file type", 2},
        {"subtype", 0},
        {"date high", 0},
        {"date low", 0},
    };
    for (const auto& [field, value] : expected) {
        EXPECT_EQ(in.U32(), value) << field;
    }
}

TEST(VersionBlock, OneUsEnglishUnicodeStringTableWithTheEntriesInOrder) {
    VersionNode root = ReadVersionBlock();
    ASSERT_EQ(root.children.size(), 2u);
    const VersionNode& strings = root.children[0];
    const VersionNode& variables = root.children[1];
    EXPECT_EQ(strings.key, u"StringFileInfo");
    EXPECT_EQ(variables.key, u"VarFileInfo");
    ASSERT_EQ(variables.children.size(), 1u);
    EXPECT_EQ(variables.children[0].key, u"Translation");
    // Two 16-bit numbers, low byte first: 0x0409 for US English and 0x04B0 for Unicode. The string
    // table's key below spells the same pair as text.
    EXPECT_EQ(variables.children[0].value, (std::vector<std::uint8_t>{0x09, 0x04, 0xB0, 0x04}));
    ASSERT_EQ(strings.children.size(), 1u);
    EXPECT_EQ(strings.children[0].key, u"040904b0");

    std::vector<std::pair<std::u16string, std::u16string>> expected = {
        {u"Comments", u""},
        {u"CompanyName", u"Orvane"},
        {u"FileDescription", u"VEXAPL"},
        {u"FileVersion", u"15.0"},
        {u"InternalName", u"VEXAPL"},
        {u"LegalCopyright", u"Copyright (C) 2026 Orvane. All rights reserved."},
        {u"LegalTrademarks", u""},
        {u"OriginalFilename", u"VEXAPL"},
        {u"PrivateBuild", u""},
        {u"ProductName", u"Orvane VEXAPL"},
        {u"ProductVersion", u"15.0"},
        {u"SpecialBuild", u""},
    };
    std::vector<std::pair<std::u16string, std::u16string>> entries;
    for (const VersionNode& entry : strings.children[0].children) {
        EXPECT_EQ(entry.type, 1);
        entries.emplace_back(entry.key, entry.Text());
    }
    // Comparing whole lists also catches missing, extra and reordered entries; the empty ones must
    // be present too.
    EXPECT_EQ(entries, expected);
}

}  // namespace
