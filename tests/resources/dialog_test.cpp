/*
 * Parses the binary dialog templates held by the module under test and compares them with the
 * layouts written out here. A template's bytes are fetched by name and read strictly in order: the
 * header, the optional font, then the items, each of which starts on a 4-byte boundary. The reader
 * has no way to resynchronise, so one field of the wrong width would shift all that follows; a
 * final check that the bytes are used up exactly catches leftovers. One test covers the frames of
 * both dialogs, and two more cover their items.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/resource.h"
#include "resources/resource_ids.h"
#include "tests/resources/byte_reader.h"
#include "tests/resources/module_under_test.h"

namespace {

// Window and control styles, as the dialog templates store them.
constexpr std::uint32_t kPopup = 0x80000000, kChild = 0x40000000, kVisible = 0x10000000,
                        kDisabled = 0x08000000, kCaption = 0x00C00000, kBorder = 0x00800000,
                        kVScroll = 0x00200000, kGroup = 0x00020000, kTabStop = 0x00010000;
// The set-font bit also governs the layout: only with it does the header carry a point size and
// font name.
constexpr std::uint32_t kModalFrame = 0x80, kSetFont = 0x40;
// The button kind is a small number in the low bits, not a flag. A push button is 0 and adds
// nothing to a style; it is named in the tables below to show the kind.
constexpr std::uint32_t kPushButton = 0, kDefPushButton = 1, kCheckBox = 2, kNotify = 0x4000;
constexpr std::uint32_t kLeftText = 0, kCentredText = 1;
constexpr std::uint32_t kDropDownList = 3, kSorted = 0x100;

// Predefined window classes, stored as numbers.
constexpr int kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kComboBox = 0x85;

// One control as stored, with its position and size in dialog units. Each field takes part in the
// comparison, so a new field must be added to it as well.
struct Item {
    int id;
    int windowClass;
    std::u16string caption;
    int x, y, width, height;
    std::uint32_t style;

    bool operator==(const Item& o) const {
        return id == o.id && windowClass == o.windowClass && caption == o.caption && x == o.x &&
               y == o.y && width == o.width && height == o.height && style == o.style;
    }
    // GoogleTest finds this by argument-dependent lookup and uses it when a comparison fails. It
    // gives the caption's length in place of its UTF-16 text, and sets the stream back to decimal
    // at the end.
    friend void PrintTo(const Item& item, std::ostream* os) {
        *os << "item " << item.id << " class 0x" << std::hex << item.windowClass << " caption of "
            << std::dec << item.caption.size() << " units at (" << item.x << ", " << item.y << ") "
            << item.width << " x " << item.height << " style 0x" << std::hex << item.style
            << std::dec;
    }
};

struct Dialog {
    std::uint32_t style;
    int x, y, width, height;
    std::u16string title;
    int pointSize;
    std::u16string font;
    std::vector<Item> items;
};

// A class or caption: 0xFFFF and a number, or a zero-terminated text (number -1).
int NumberOrText(ByteReader& in, std::u16string& text) {
    // The first unit decides the form. 0xFFFF followed by 0x80 returns 0x80, a button, and leaves
    // the text alone. Any other unit already belongs to the text, so the reader steps back to it;
    // a lone zero unit gives an empty text and -1.
    std::size_t start = in.Offset();
    if (in.U16() == 0xFFFF) return in.U16();
    in.Seek(start);
    text = in.WideText();
    return -1;
}

Dialog ReadDialog(platform::ResourceName name) {
    // Must outlive the reader, which keeps only a reference to it. A resource that is not found
    // comes back empty, and the first read then throws.
    std::vector<std::uint8_t> bytes = ModuleResource(platform::kDialogResource, name);
    ByteReader in(bytes);
    Dialog dialog;
    dialog.style = in.U32();
    EXPECT_EQ(in.U32(), 0u) << "extended style";
    // The item count is stored ahead of the position and size, so it is kept until the loop.
    std::uint16_t count = in.U16();
    dialog.x = in.I16();
    dialog.y = in.I16();
    dialog.width = in.I16();
    dialog.height = in.I16();
    std::u16string none;
    EXPECT_EQ(NumberOrText(in, none), -1) << "menu";
    EXPECT_EQ(NumberOrText(in, none), -1) << "window class";
    EXPECT_EQ(none, u"");
    dialog.title = in.WideText();
    // Without this bit the two fields are absent, and reading them would eat into the first item.
    if (dialog.style & kSetFont) {
        dialog.pointSize = in.U16();
        dialog.font = in.WideText();
    }
    for (; count > 0; --count) {
        // Items are padded to multiples of 4 from the start of the resource: after an item ending
        // at offset 46 the next begins at 48.
        in.Align(4);
        Item item;
        item.style = in.U32();
        EXPECT_EQ(in.U32(), 0u) << "extended style";
        item.x = in.I16();
        item.y = in.I16();
        item.width = in.I16();
        item.height = in.I16();
        item.id = in.U16();
        std::u16string className;
        // A class stored by name gives -1, which matches none of the predefined classes in the
        // expected tables.
        item.windowClass = NumberOrText(in, className);
        EXPECT_EQ(NumberOrText(in, item.caption), -1) << "caption of item " << item.id;
        // The inner call reads the length before the outer one skips that many bytes; a length of
        // zero skips nothing.
        in.Bytes(in.U16());  // creation data
        dialog.items.push_back(item);
    }
    // Bytes left over would mean that the item count or a field was misread.
    EXPECT_EQ(in.Offset(), bytes.size());
    return dialog;
}

struct FrameCase {
    const char* test;
    platform::ResourceName name;
    std::u16string title;
    std::vector<int> rectangle;  // x, y, width, height
};

class DialogFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(DialogFrame, PopUpWithCaptionBarAndModalFrameInMsSansSerif8) {
    Dialog dialog = ReadDialog(GetParam().name);
    // The whole style is compared, so an additional bit fails the test just as a missing one does.
    EXPECT_EQ(dialog.style, kPopup | kCaption | kModalFrame | kSetFont);
    EXPECT_EQ(dialog.title, GetParam().title);
    EXPECT_EQ((std::vector<int>{dialog.x, dialog.y, dialog.width, dialog.height}),
              GetParam().rectangle);
    EXPECT_EQ(dialog.pointSize, 8);
    EXPECT_EQ(dialog.font, u"MS Sans Serif");
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogFrame,
    ::testing::Values(FrameCase{"AboutWithoutTitle", VEXA_ABOUT_DIALOG_ID, u"", {0, 0, 200, 120}},
                      FrameCase{"Parameters", "VEXAPLPARAM", u"VEXAPL", {34, 40, 305, 161}}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return info.param.test; });

TEST(AboutDialog, KeyboardButtonsAreHiddenAndLinksAreTabStops) {
    // The order counts as well as the values, since the vectors are compared item by item and the
    // dialog's tab order follows it. The first two items have the disabled bit but not the visible
    // one.
    std::vector<Item> expected = {
        {1, kButton, u"OK", 171, 7, 11, 14, kChild | kDisabled | kDefPushButton},
        {2, kButton, u"Cancel", 172, 24, 10, 14, kChild | kDisabled | kPushButton},
        {3, kStatic, u"Static", 10, 7, 200, 90, kChild | kVisible | kGroup | kLeftText},
        {4, kButton, u"www.orvane.example", 10, 80, 67, 20,
         kChild | kVisible | kTabStop | kPushButton},
        {5, kButton, u"support.orvane.example", 90, 80, 76, 20,
         kChild | kVisible | kTabStop | kPushButton},
    };
    EXPECT_EQ(ReadDialog(VEXA_ABOUT_DIALOG_ID).items, expected);
}

TEST(ParameterDialog, ItemsAsLaidOut) {
    constexpr std::uint32_t shown = kChild | kVisible;
    // A combo box's height includes its dropped-down list, hence 68 beside edit fields of 12. Item
    // 11 is the only one without the visible bit.
    std::vector<Item> expected = {
        {1, kButton, u"&OK", 255, 3, 34, 14, shown | kTabStop | kNotify | kDefPushButton},
        {2, kButton, u"&Cancel", 255, 22, 34, 14, shown | kTabStop | kNotify | kPushButton},
        {3, kStatic, u"&Vertical:", 209, 45, 38, 8, shown | kLeftText},
        {4, kEdit, u"", 255, 45, 20, 12, shown | kBorder | kTabStop},
        {5, kStatic, u"&Horizontal:", 209, 63, 38, 8, shown | kLeftText},
        {6, kEdit, u"", 255, 63, 20, 12, shown | kBorder | kTabStop},
        {7, kStatic, u"&Size: ", 209, 82, 16, 8, shown | kLeftText},
        {8, kComboBox, u"", 255, 82, 35, 68, shown | kVScroll | kTabStop | kDropDownList | kSorted},
        {9, kButton, u"&Gaussian Blur", 163, 103, 62, 8, shown | kTabStop | kNotify | kCheckBox},
        {10, kButton, u"Show &All Layers", 238, 103, 66, 8, shown | kTabStop | kNotify | kCheckBox},
        {11, kStatic, u"", 3, 3, 148, 150, kChild | kGroup | kCentredText},
        {12, kStatic, u"Warning! Preview may be incorrect. You can only write to the targets.", 163,
         124, 135, 18, shown | kLeftText},
        {13, kComboBox, u"", 163, 3, 74, 68, shown | kVScroll | kTabStop | kDropDownList},
        {14, kComboBox, u"", 163, 23, 74, 68, shown | kVScroll | kTabStop | kDropDownList},
    };
    EXPECT_EQ(ReadDialog("VEXAPLPARAM").items, expected);
}

}  // namespace
