// Centring a window on the screen and pointing at a button.
#include <gtest/gtest.h>

#include "tests/support/case_names.h"

#include "config/placement.h"
#include "tests/support/fake_desktop.h"

namespace config_testing {
namespace {

class TestWindow final : public ui::Window {
public:
    TestWindow() : ui::Window("TestWindow"), button("Command1", {3360, 540, 1095, 375}, "&Add") {
        Add(button);
    }
    ui::Button button;
};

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
    window.Move(2475, 2325, c.width, c.height);
    window.SetState(c.state);

    config::CenterOnScreen(desktop, window);

    EXPECT_EQ(window.Place(), (ui::Geometry{c.left, c.top, c.width, c.height}));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CenterOnScreen,
    ::testing::Values(CenterCase{"RemainderDropped", 15360, 11520, 1, 4665, 2835,
                                 ui::WindowState::Normal, 5347, 4342},
                      CenterCase{"OnThePixelGrid", 15360, 11520, 15, 4665, 2835,
                                 ui::WindowState::Normal, 5340, 4335},
                      CenterCase{"EvenFreeSpace", 15360, 11520, 1, 4660, 2840,
                                 ui::WindowState::Normal, 5350, 4340},
                      CenterCase{"HalfTwipRoundsToEven", 15360, 11520, 1, 4664.5, 2834.5,
                                 ui::WindowState::Normal, 5348, 4343},
                      CenterCase{"OffsetsOfNoCommonBit", 15360, 11520, 1, 13312, 10496,
                                 ui::WindowState::Normal, 1024, 512},
                      CenterCase{"LargerThanTheScreen", 4000, 3000, 1, 4665, 4001,
                                 ui::WindowState::Normal, -332, -500},
                      CenterCase{"Minimised", 15360, 11520, 15, 4665, 2835,
                                 ui::WindowState::Minimized, 2475, 2325},
                      CenterCase{"Maximised", 15360, 11520, 15, 4665, 2835,
                                 ui::WindowState::Maximized, 2475, 2325},
                      CenterCase{"LeftBeyondSixteenBits", 100000, 11520, 1, 100, 2835,
                                 ui::WindowState::Normal, 49950, 4342},
                      // 5120 pixels wide: 36067 twips from the left, at pixel 2404.
                      CenterCase{"ScreenOf5120Pixels", 76800, 11520, 15, 4665, 2835,
                                 ui::WindowState::Normal, 36060, 4335}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.title); });

struct PointCase {
    double frameOffset;
    double twipsPerPixel;
    ui::Point expected;
};

void PrintTo(const PointCase& c, std::ostream* out) {
    *out << "Offset" + testsupport::NumberName(c.frameOffset) + "Twips" +
                testsupport::NumberName(c.twipsPerPixel);
}

class PointAtButton : public ::testing::TestWithParam<PointCase> {};

// Window at 5340, 4335: x = 9307.5 / 15 = 620.5 goes to 620, y = 5662.5 / 15
// = 377.5 goes to 378; a dialog's frame lands 300 twips higher.
TEST_P(PointAtButton, PutsThePointerOnTheButtonsMiddle) {
    const PointCase& c = GetParam();
    fake::FakeDesktop desktop;
    desktop.screen.twipsPerPixelX = c.twipsPerPixel;
    desktop.screen.twipsPerPixelY = c.twipsPerPixel;
    TestWindow window;
    window.Move(5340, 4335, 4665, 2835);

    config::PointAtButton(desktop, window, window.button, c.frameOffset);

    EXPECT_EQ(desktop.cursorMoves, (std::vector<ui::Point>{c.expected}));
}

INSTANTIATE_TEST_SUITE_P(Offsets, PointAtButton,
                         ::testing::Values(PointCase{600, 15, {620, 378}},
                                           PointCase{300, 15, {620, 358}},
                                           PointCase{600, 12, {776, 472}}),
                         [](const auto& caseInfo) {
                             const auto& c = caseInfo.param;
                             return "Offset" + testsupport::NumberName(c.frameOffset) + "Twips" +
                                    testsupport::NumberName(c.twipsPerPixel);
                         });

TEST(PointAtButtonFailure, ScreenWithoutScaleMovesNothing) {
    fake::FakeDesktop desktop;
    desktop.screen.twipsPerPixelX = 0;
    TestWindow window;
    config::PointAtButton(desktop, window, window.button, 300);
    EXPECT_TRUE(desktop.cursorMoves.empty());
}

}  // namespace
}  // namespace config_testing
