#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/resource.h"
#include "tests/resources/byte_reader.h"
#include "tests/resources/module_under_test.h"

namespace {

constexpr std::uint16_t kPopupItem = 0x10, kLastItem = 0x80;

struct MenuItem {
    std::uint16_t flags;
    int id;  // -1 for a pop-up
    std::u16string caption;
    std::vector<MenuItem> children;
};

// Items in order: flags, the id unless the item is a pop-up, the caption; a pop-up's items
// follow it. The last item of each level carries the last-item flag.
std::vector<MenuItem> ReadItems(ByteReader& in) {
    std::vector<MenuItem> items;
    for (bool last = false; !last;) {
        MenuItem item;
        item.flags = in.U16();
        item.id = item.flags & kPopupItem ? -1 : in.U16();
        item.caption = in.WideText();
        if (item.flags & kPopupItem) item.children = ReadItems(in);
        last = item.flags & kLastItem;
        items.push_back(item);
    }
    return items;
}

TEST(TestMenu, OnePopUpOfSevenItems) {
    std::vector<std::uint8_t> bytes = ModuleResource(platform::kMenuResource, "VEXAPLMENU");
    ByteReader in(bytes);
    EXPECT_EQ(in.U16(), 0) << "version";
    EXPECT_EQ(in.U16(), 0) << "header size";
    std::vector<MenuItem> menu = ReadItems(in);
    EXPECT_EQ(in.Offset(), bytes.size());
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(menu[0].caption, u"Test Menu");

    std::vector<std::pair<int, std::u16string>> expected = {
        {1, u"    1"}, {2, u"    2"}, {3, u"    4"}, {4, u"    8"},
        {5, u"   16"}, {6, u"   32"}, {7, u"   64"},
    };
    std::vector<std::pair<int, std::u16string>> items;
    for (const MenuItem& item : menu[0].children)
        items.emplace_back(item.id, item.caption);
    EXPECT_EQ(items, expected);
}

}  // namespace
