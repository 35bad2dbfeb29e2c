// The Linux build's own ANSI code page; on Windows the system converts.
#ifndef _WIN32
#include "platform/linux/ansi_code_page.h"

#include <gtest/gtest.h>

namespace {

struct AnsiCase {
    char16_t unit;
    unsigned char byte;
};

class AnsiCodePage : public ::testing::TestWithParam<AnsiCase> {};

TEST_P(AnsiCodePage, MapsUnitsAsWindows1252) {
    // Both sides are compared as unsigned, because a signed char would turn 0x80 into -128.
    EXPECT_EQ(static_cast<unsigned char>(platform::AnsiFromUtf16(GetParam().unit)),
              GetParam().byte);
}

// The euro sign 0x20AC maps to byte 0x80, so the unit 0x0080 has no byte of its own and becomes a
// question mark. Byte 0x81 has no character in the code page and passes through. 0xD83D is half of
// a surrogate pair.
INSTANTIATE_TEST_SUITE_P(Units, AnsiCodePage,
                         ::testing::Values(AnsiCase{u'A', 'A'}, AnsiCase{u'\n', '\n'},
                                           AnsiCase{0x00AE, 0xAE}, AnsiCase{0x00FF, 0xFF},
                                           AnsiCase{0x20AC, 0x80}, AnsiCase{0x2122, 0x99},
                                           AnsiCase{0x0178, 0x9F}, AnsiCase{0x0081, 0x81},
                                           AnsiCase{0x0080, '?'}, AnsiCase{0x0100, '?'},
                                           AnsiCase{0xD83D, '?'}));

}  // namespace
#endif
