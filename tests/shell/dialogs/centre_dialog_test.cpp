#include "shell/dialogs/centre_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/shell/dialogs/dialog_driver.h"

namespace {

struct PlacementCase {
    const char* name;
    platform::WindowRect parent;  // left and top negative: from the screen's right and bottom
    int32_t width, height;
    bool systemMenu;
    // Where the window should go: offsets from the parent's edges or from the screen's.
    int32_t expectedX, expectedY;
    bool xFromScreenRight, yFromScreenBottom;
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

// The caption buttons' shift: a full button with a system menu, two thirds of one without.
int32_t Shift(bool systemMenu) {
    const int32_t button = platform::CaptionButtonWidth();
    return systemMenu ? button : button - button / 3;
}

TEST_P(Placement, CentresAcrossAndAThirdDown) {
    const PlacementCase& c = GetParam();
    const int32_t screenWidth = platform::ScreenWidth(), screenHeight = platform::ScreenHeight();
    auto onScreen = [&](int32_t v, int32_t size) { return v < 0 ? size + v : v; };
    const platform::WindowRect parentRect{onScreen(c.parent.left, screenWidth),
                                          onScreen(c.parent.top, screenHeight),
                                          onScreen(c.parent.left, screenWidth) + c.parent.right,
                                          onScreen(c.parent.top, screenHeight) + c.parent.bottom};
    platform::Window parent = dialogtest::CreateTestWindow(nullptr, parentRect, false);
    platform::Window window =
        dialogtest::CreateTestWindow(parent, {5, 5, 5 + c.width, 5 + c.height}, c.systemMenu);

    CentreDialog(window);
    platform::WindowRect placed{};
    ASSERT_TRUE(platform::WindowRectOnScreen(window, &placed));
    const int32_t shift = Shift(c.systemMenu);
    const int32_t x = c.xFromScreenRight ? screenWidth - c.width : parentRect.left + c.expectedX;
    const int32_t y = c.yFromScreenBottom ? screenHeight - c.height : parentRect.top + c.expectedY;
    EXPECT_EQ(placed.left, c.xFromScreenRight ? x : x - shift);
    EXPECT_EQ(placed.top, y);
    EXPECT_EQ(placed.right - placed.left, c.width) << "the size stays";
    EXPECT_EQ(placed.bottom - placed.top, c.height);
    dialogtest::DestroyTestWindow(window);
    dialogtest::DestroyTestWindow(parent);
}

// Parents are given as (left, top, width, height); the expected offsets leave out the shift.
INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(
        PlacementCase{"Centred", {100, 100, 600, 400}, 300, 200, true, 150, 66, false, false},
        PlacementCase{"NoSystemMenu", {100, 100, 600, 400}, 300, 200, false, 150, 66, false, false},
        PlacementCase{"WiderThanParent", {300, 300, 200, 150}, 400, 300, true, 0, 0, false, false},
        PlacementCase{
            "PastTheRightEdge", {-100, 100, 400, 300}, 300, 200, true, 0, 33, true, false},
        PlacementCase{
            "PastTheBottomEdge", {100, -50, 400, 300}, 300, 200, true, 50, 0, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A window without a parent is placed over the desktop, which is the whole screen.
TEST(Placement, WithoutAParentOverTheScreen) {
    platform::Window window = dialogtest::CreateTestWindow(nullptr, {5, 5, 305, 205}, true);
    CentreDialog(window);
    platform::WindowRect placed{};
    ASSERT_TRUE(platform::WindowRectOnScreen(window, &placed));
    EXPECT_EQ(placed.left, (platform::ScreenWidth() - 300) / 2 - Shift(true));
    EXPECT_EQ(placed.top, (platform::ScreenHeight() - 200) / 3);
    dialogtest::DestroyTestWindow(window);
}

}  // namespace
