// Centring a window on the screen and pointing at a button.
#include <gtest/gtest.h>

#include "tests/support/case_names.h"

#include "config/placement.h"
#include "tests/support/fake_desktop.h"

namespace config_testing {
namespace {

// Tests the two placement functions on a small window with one button, without the main window or
// a store. Each test sets the size or scale of a fake desktop's screen, moves the window if needed
// and calls the function. Centring is then read back from the window's place in twips, and
// pointing from the cursor moves that the desktop recorded in pixels. Rounding, odd screens and
// window states are covered by the case tables.
class TestWindow final : public ui::Window {
public:
    // The button's middle lies at 3360 + 547.5 = 3907.5 and 540 + 187.5 = 727.5 inside the window.
    // The expected pointer places below build on these two numbers, so changing the geometry means
    // working them out again.
    TestWindow() : ui::Window("TestWindow"), button("Command1", {3360, 540, 1095, 375}, "&Add") {
        Add(button);
    }
    ui::Button button;
};

// Lengths are in twips, and the one scale serves both axes. The left and top at the end are the
// expected result. The title also becomes the test's name, so it must be unique and made of
// letters and digits.
struct CenterCase {
    const char* title;
    double screenWidth;
    double screenHeight;
    double twipsPerPixel;
    double width;
    double height;
    ui::WindowState state;
    double left;
    double top;
};

void PrintTo(const CenterCase& c, std::ostream* out) {
    *out << c.title;
}

class CenterOnScreen : public ::testing::TestWithParam<CenterCase> {};

// At one twip to the pixel the arithmetic shows as it is; at 15 the window
// lands on the pixel that holds the computed place, and reads back from there.
TEST_P(CenterOnScreen, MovesANormalWindowToTheMiddle) {
    const CenterCase& c = GetParam();
    fake::FakeDesktop desktop;
    desktop.screen = {c.screenWidth, c.screenHeight, c.twipsPerPixel, c.twipsPerPixel};
    TestWindow window;
    // The start is off centre, so a window that is not moved can be told from a centred one. 2475
    // and 2325 are multiples of 15, so they lie on the pixel grid in the cases that expect them
    // back.
    window.Move(2475, 2325, c.width, c.height);
    window.SetState(c.state);

    // Qualified because inside this test the plain name means the fixture class. A minimised or
    // maximised window must be left where it is.
    config::CenterOnScreen(desktop, window);

    // The size is compared too, since centring must not change it. At 15 twips to the pixel, 5347
    // lies in pixel 356, which starts at 5340, and 4342 in pixel 289, which starts at 4335.
    EXPECT_EQ(window.Place(), (ui::Geometry{c.left, c.top, c.width, c.height}));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CenterOnScreen,
    ::testing::Values(CenterCase{.title = "RemainderDropped",
                                 .screenWidth = 15360,
                                 .screenHeight = 11520,
                                 .twipsPerPixel = 1,
                                 .width = 4665,
                                 .height = 2835,
                                 .state = ui::WindowState::Normal,
                                 .left = 5347,
                                 .top = 4342},
                      CenterCase{.title = "OnThePixelGrid",
                                 .screenWidth = 15360,
                                 .screenHeight = 11520,
                                 .twipsPerPixel = 15,
                                 .width = 4665,
                                 .height = 2835,
                                 .state = ui::WindowState::Normal,
                                 .left = 5340,
                                 .top = 4335},
                      CenterCase{.title = "EvenFreeSpace",
                                 .screenWidth = 15360,
                                 .screenHeight = 11520,
                                 .twipsPerPixel = 1,
                                 .width = 4660,
                                 .height = 2840,
                                 .state = ui::WindowState::Normal,
                                 .left = 5350,
                                 .top = 4340},
                      CenterCase{.title = "HalfTwipRoundsToEven",
                                 .screenWidth = 15360,
                                 .screenHeight = 11520,
                                 .twipsPerPixel = 1,
                                 .width = 4664.5,
                                 .height = 2834.5,
                                 .state = ui::WindowState::Normal,
                                 .left = 5348,
                                 .top = 4343},
                      CenterCase{.title = "OffsetsOfNoCommonBit",
                                 .screenWidth = 15360,
                                 .screenHeight = 11520,
                                 .twipsPerPixel = 1,
                                 .width = 13312,
                                 .height = 10496,
                                 .state = ui::WindowState::Normal,
                                 .left = 1024,
                                 .top = 512},
                      CenterCase{.title = "LargerThanTheScreen",
                                 .screenWidth = 4000,
                                 .screenHeight = 3000,
                                 .twipsPerPixel = 1,
                                 .width = 4665,
                                 .height = 4001,
                                 .state = ui::WindowState::Normal,
                                 .left = -332,
                                 .top = -500},
                      CenterCase{.title = "Minimised",
                                 .screenWidth = 15360,
                                 .screenHeight = 11520,
                                 .twipsPerPixel = 15,
                                 .width = 4665,
                                 .height = 2835,
                                 .state = ui::WindowState::Minimized,
                                 .left = 2475,
                                 .top = 2325},
                      CenterCase{.title = "Maximised",
                                 .screenWidth = 15360,
                                 .screenHeight = 11520,
                                 .twipsPerPixel = 15,
                                 .width = 4665,
                                 .height = 2835,
                                 .state = ui::WindowState::Maximized,
                                 .left = 2475,
                                 .top = 2325},
                      CenterCase{.title = "LeftBeyondSixteenBits",
                                 .screenWidth = 100000,
                                 .screenHeight = 11520,
                                 .twipsPerPixel = 1,
                                 .width = 100,
                                 .height = 2835,
                                 .state = ui::WindowState::Normal,
                                 .left = 49950,
                                 .top = 4342},
                      // 5120 pixels wide: 36067 twips from the left, at pixel 2404.
                      CenterCase{.title = "ScreenOf5120Pixels",
                                 .screenWidth = 76800,
                                 .screenHeight = 11520,
                                 .twipsPerPixel = 15,
                                 .width = 4665,
                                 .height = 2835,
                                 .state = ui::WindowState::Normal,
                                 .left = 36060,
                                 .top = 4335}),
    testsupport::NameFrom<&CenterCase::title>{});

// The offset is a vertical allowance in twips for what lies above the window's contents; the
// expected point is in pixels.
struct PointCase {
    double frameOffset;
    double twipsPerPixel;
    ui::Point expected;
};

void PrintTo(const PointCase& c, std::ostream* out) {
    *out << "Offset" + testsupport::NumberName(c.frameOffset) + "Twips" +
                testsupport::NumberName(c.twipsPerPixel);
}

// No shared set-up is needed, so the plain parameterised base is enough; each test builds its own
// desktop and window.
class PointAtButton : public ::testing::TestWithParam<PointCase> {};

// Window at 5340, 4335: x = 9307.5 / 15 = 620.5 goes to 620, y = 5662.5 / 15
// = 377.5 goes to 378; a dialog's frame lands 300 twips higher.
TEST_P(PointAtButton, PutsThePointerOnTheButtonsMiddle) {
    const PointCase& c = GetParam();
    fake::FakeDesktop desktop;
    // Both axes get the same scale here, though the desktop keeps them apart.
    desktop.screen.twipsPerPixelX = c.twipsPerPixel;
    desktop.screen.twipsPerPixelY = c.twipsPerPixel;
    TestWindow window;
    // This is where a window of this size ends up when centred on a screen of 15360 by 11520 twips
    // at 15 to the pixel.
    window.Move(5340, 4335, 4665, 2835);

    config::PointAtButton(desktop, window, window.button, c.frameOffset);

    // Comparing the whole vector also checks that the pointer is moved exactly once.
    EXPECT_EQ(desktop.cursorMoves, (std::vector<ui::Point>{c.expected}));
}

// Across, 5340 + 3907.5 and a further 60 make 9307.5; the offset does not enter. Down, 4335 +
// 727.5 + 600 make 5662.5. With an offset of 300 that is 5362.5 / 15 = 357.5, and the half goes to
// the even 358. At 12 twips to the pixel the results are 775.625 and 471.875, which round to 776
// and 472.
INSTANTIATE_TEST_SUITE_P(Offsets, PointAtButton,
                         ::testing::Values(PointCase{600, 15, {620, 378}},
                                           PointCase{300, 15, {620, 358}},
                                           PointCase{600, 12, {776, 472}}),
                         [](const auto& caseInfo) {
                             const auto& c = caseInfo.param;
                             // Both values go into the name because neither is unique alone: the
                             // offset 600 and the scale 15 each occur twice.
                             return "Offset" + testsupport::NumberName(c.frameOffset) + "Twips" +
                                    testsupport::NumberName(c.twipsPerPixel);
                         });

TEST(PointAtButtonFailure, ScreenWithoutScaleMovesNothing) {
    fake::FakeDesktop desktop;
    // A zero scale on one axis is enough: there is nothing to divide by, so no move is made at
    // all, not even a vertical one.
    desktop.screen.twipsPerPixelX = 0;
    TestWindow window;
    config::PointAtButton(desktop, window, window.button, 300);
    EXPECT_TRUE(desktop.cursorMoves.empty());
}

}  // namespace
}  // namespace config_testing
