#include "shell/dialogs/about_box.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "platform/modal_dialog.h"
#include "platform/resource.h"
#include "resources/resource_ids.h"
#include "shell/suite_ref.h"
#include "tests/shell/dialogs/dialog_driver.h"
#include "tests/shell/dialogs/real_input.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace {

using dialogtest::Input;

constexpr uintptr_t kEnter = 13, kEscape = 27;
const char kFileListSuite[] = "Canvion GetFileList Suite for Plug-ins";
const std::string kFirstLink = "http://www.orvane.example";
const std::string kSecondLink = "http://support.orvane.example";

// A host that offers the file-list suite (or refuses it, or offers it without the procedure)
// and keeps every address handed to it.
struct LinkHost {
    static int32_t status;
    static FileListSuite4 suite;
    static std::vector<std::string> opened;

    // Another name or version is refused with -1. The table is written only when status is 0, so a
    // refusal leaves the caller's pointer as it was.
    static int32_t Acquire(const char* name, int32_t version, const void** table) {
        if (std::strcmp(name, kFileListSuite) != 0 || version != 4) return -1;
        if (status == 0) *table = &suite;
        return status;
    }
    static int32_t Release(const char*, int32_t) { return 0; }
    // Stores a copy of the text, so the recorded address does not depend on the caller's buffer.
    static int32_t Browse(const char* address) {
        opened.push_back(address);
        return 0;
    }
    static constexpr SuiteBroker kBroker{Acquire, Release};
};
int32_t LinkHost::status = 0;
FileListSuite4 LinkHost::suite{};
std::vector<std::string> LinkHost::opened;
constexpr SuiteBroker LinkHost::kBroker;

class AboutBox : public ::testing::Test {
  protected:
    void SetUp() override {
        LinkHost::status = 0;
        // Just the browse procedure is filled in; the rest of the suite stays zeroed.
        LinkHost::suite = FileListSuite4{{}, LinkHost::Browse};
        LinkHost::opened.clear();
        CurrentSuiteBroker = &LinkHost::kBroker;
        // The owner measures 800 by 600 with its corner at 200, 150; the placement test computes
        // with these numbers.
        owner = dialogtest::CreateTestWindow(nullptr, {200, 150, 1000, 750}, false);
        platformData[0] = owner;
    }
    void TearDown() override {
        // The reference is shared by the tests, so it is released here, while the broker is still
        // set, and a suite acquired in one test does not stay for the next.
        FileListRef.Release();
        CurrentSuiteBroker = nullptr;
        dialogtest::DestroyTestWindow(owner);
    }

    // Opens the box with the script; returns its result.
    int32_t Show(dialogtest::DialogScript& script) {
        AboutRecord record{platformData, &LinkHost::kBroker};
        // The script must exist before this call, since its inputs are what closes the box. Its
        // record is read once the call has returned.
        const int32_t result = ShowAboutBox(record);
        run = script.Run();
        return result;
    }

    dialogtest::ModuleResources resources;
    platform::Window owner = nullptr;
    void* platformData[1] = {nullptr};
    dialogtest::DialogRun run;
};

struct CloseCase {
    const char* name;
    std::vector<Input> inputs;
    int32_t taken;  // inputs the box takes before it closes
};

// AboutBox is a fixture without a parameter, so the parameter comes from the second base.
class AboutBoxCloses : public AboutBox, public ::testing::WithParamInterface<CloseCase> {};

// In these cases the count equals the length of the script, which shows that no earlier input
// closed the box. If 'a' did so in OtherCharacters, 1 would be delivered instead of 4.
TEST_P(AboutBoxCloses, WithZero) {
    dialogtest::DialogScript script(GetParam().inputs);
    EXPECT_EQ(Show(script), 0);
    EXPECT_TRUE(run.opened);
    EXPECT_EQ(run.delivered, GetParam().taken);
}

// Other characters and other items are swallowed: the box stays open until the last input.
INSTANTIATE_TEST_SUITE_P(
    Inputs, AboutBoxCloses,
    ::testing::Values(CloseCase{"Enter", {{platform::kCharMessage, kEnter}}, 1},
                      CloseCase{"Escape", {{platform::kCharMessage, kEscape}}, 1},
                      CloseCase{"EnterInTheLowByte", {{platform::kCharMessage, 0x100 | kEnter}}, 1},
                      CloseCase{"Click", {{platform::kLeftButtonDownMessage, 0}}, 1},
                      CloseCase{"Ok", {{platform::kCommandMessage, 1}}, 1},
                      CloseCase{"Cancel", {{platform::kCommandMessage, 2}}, 1},
                      CloseCase{"OtherCharacters",
                                {{platform::kCharMessage, 'a'},
                                 {platform::kCharMessage, ' '},
                                 {platform::kCharMessage, 12},
                                 {platform::kCharMessage, kEscape}},
                                4},
                      CloseCase{"OtherItems",
                                {{platform::kCommandMessage, 3},
                                 {platform::kCommandMessage, 6},
                                 {platform::kCommandMessage, 1}},
                                3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AboutBox, ShowsTheAboutTextCentredOverTheHostWindow) {
    dialogtest::DialogScript script({{platform::kCharMessage, kEnter}});
    ASSERT_EQ(Show(script), 0);
    char expected[256];
    platform::LoadModuleString(nullptr, VEXA_ABOUT_TEXT_STRING, expected, sizeof expected);
    EXPECT_EQ(run.text, expected);
    // Tests for a prefix, which leaves the rest of the version free. It also fails if the string
    // could not be loaded, where two empty texts would compare equal.
    EXPECT_EQ(run.text.rfind("VEXA 3.0\n\nVersion VX ", 0), 0u);
    EXPECT_EQ(run.owner, owner);
    // Centred across the owner's 800 pixels, less the caption buttons' shift at most.
    const int32_t width = run.rect.right - run.rect.left;
    // For a box 300 wide this gives 200 + 500 / 2 = 450.
    const int32_t centred = 200 + (800 - width) / 2;
    EXPECT_LE(run.rect.left, centred);
    EXPECT_GE(run.rect.left, centred - platform::CaptionButtonWidth());
    // A third of the spare height goes above the box: one 300 high would have its top at 150 + 300
    // / 3 = 250.
    EXPECT_EQ(run.rect.top, 150 + (600 - (run.rect.bottom - run.rect.top)) / 3);
}

TEST_F(AboutBox, WithoutPlatformDataItHasNoOwner) {
    dialogtest::DialogScript script({{platform::kCharMessage, kEnter}});
    // Built by hand because Show passes the fixture's platform data.
    AboutRecord record{nullptr, &LinkHost::kBroker};
    EXPECT_EQ(ShowAboutBox(record), 0);
    EXPECT_TRUE(script.Run().opened);
    EXPECT_EQ(script.Run().owner, nullptr);
}

TEST_F(AboutBox, TheLinksHandTheirAddressesToTheHost) {
    dialogtest::DialogScript script({{platform::kCommandMessage, 4},
                                     {platform::kCommandMessage, 5},
                                     {platform::kCharMessage, kEnter}});
    EXPECT_EQ(Show(script), 0);
    EXPECT_EQ(run.delivered, 3) << "a link leaves the box open";
    EXPECT_EQ(LinkHost::opened, (std::vector<std::string>{kFirstLink, kSecondLink}));
}

// A host without the suite, or with a suite that lacks the procedure, leaves the click
// unanswered; nothing escapes into the dialog manager and the box stays open.
TEST_F(AboutBox, ALinkTheHostCannotServeDoesNothing) {
    const std::vector<Input> inputs{{platform::kCommandMessage, 4},
                                    {platform::kCharMessage, kEnter}};
    // First round: the broker refuses the suite.
    LinkHost::status = -30900;
    {
        dialogtest::DialogScript script(inputs);
        EXPECT_EQ(Show(script), 0);
        EXPECT_EQ(run.delivered, 2);
    }
    // Second round: the suite is acquired again, but its procedure is null.
    LinkHost::status = 0;
    LinkHost::suite.browseAddress = nullptr;
    {
        dialogtest::DialogScript script(inputs);
        EXPECT_EQ(Show(script), 0);
        EXPECT_EQ(run.delivered, 2);
    }
    // Third round: the suite held since the second round is dropped before the broker goes, so the
    // click finds no current broker and no earlier reference.
    FileListRef.Release();
    CurrentSuiteBroker = nullptr;
    {
        dialogtest::DialogScript script(inputs);
        EXPECT_EQ(Show(script), 0);
        EXPECT_EQ(run.delivered, 2);
    }
    // The list is not cleared between the rounds, so this covers all three.
    EXPECT_TRUE(LinkHost::opened.empty());
}

TEST_F(AboutBox, ADialogThatCannotBeCreatedGivesMinusOne) {
    // Must be alive while the box is opened. The result -1 then tells a box that never opened from
    // one that closed, which gives 0.
    dialogtest::DialogFailure failure;
    dialogtest::DialogScript script({{platform::kCharMessage, kEnter}});
    EXPECT_EQ(Show(script), -1);
    EXPECT_FALSE(run.opened);
}

// The platform refuses a dialog over a window that is gone; that is no box closed.
TEST_F(AboutBox, AnOwnerThatIsNoLongerAWindowGivesMinusOne) {
    platform::Window gone = dialogtest::CreateTestWindow(nullptr, {200, 150, 600, 450}, false);
    dialogtest::DestroyTestWindow(gone);
    platformData[0] = gone;
    dialogtest::DialogScript script({{platform::kCharMessage, kEnter}});
    EXPECT_EQ(Show(script), -1);
    EXPECT_FALSE(run.opened);
}

#if defined(_WIN32)

// The box under the platform's dialog manager, driven by real keys and clicks. The focus starts
// on the first link; Tab moves it to the second, which the dialog manager then makes the default
// button. Space presses the focused link and a click the one under the cursor; an opened link
// leaves the box open, so those cases end with a key that closes it.
struct InputCase {
    const char* name;
    std::vector<realinput::Step> steps;
    int32_t taken;  // steps sent before the box closed
    std::vector<std::string> opened;
};

void PrintTo(const InputCase& c, std::ostream* out) {
    *out << c.name;
}

class AboutBoxInput : public AboutBox, public ::testing::WithParamInterface<InputCase> {};

TEST_P(AboutBoxInput, ClosesWithZeroOrOpensTheLink) {
    realinput::InputScript script(GetParam().steps);
    AboutRecord record{platformData, &LinkHost::kBroker};
    EXPECT_EQ(ShowAboutBox(record), 0);
    EXPECT_TRUE(script.opened);
    EXPECT_EQ(script.sent, GetParam().taken);
    EXPECT_EQ(LinkHost::opened, GetParam().opened);
}

using realinput::ClickItem;
using realinput::ClickSurface;
using realinput::Key;

INSTANTIATE_TEST_SUITE_P(
    RealInput, AboutBoxInput,
    ::testing::Values(
        InputCase{"Enter", {Key(VK_RETURN)}, 1, {}},
        InputCase{"EnterOnTheDefaultLink", {Key(VK_TAB), Key(VK_RETURN)}, 2, {}},
        InputCase{"Escape", {Key(VK_ESCAPE)}, 1, {}},
        InputCase{"OtherKeys", {Key('A'), Key('7'), Key(VK_RETURN)}, 3, {}},
        InputCase{"SpaceOnTheFocusedLink", {Key(VK_SPACE), Key(VK_RETURN)}, 2, {kFirstLink}},
        InputCase{
            "SpaceOnTheNextLink", {Key(VK_TAB), Key(VK_SPACE), Key(VK_ESCAPE)}, 3, {kSecondLink}},
        InputCase{"ClickOnALink", {ClickItem(5), Key(VK_RETURN)}, 2, {kSecondLink}},
        InputCase{"ClickOnTheSurface", {ClickSurface()}, 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

#endif

}  // namespace
