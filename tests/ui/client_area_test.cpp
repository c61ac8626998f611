/*
 * Checks the arithmetic that turns a window's designed outer size in twips into a client area in
 * pixels, and the growing of that area until the controls fit. DesignedClientSize takes the frame
 * and menu bar off, MustFit decides which controls count, and GrownToFit widens the size to hold
 * their rectangles. The tests call each function separately with hand-computed numbers.
 */
#include "ui/client_area.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/support/case_names.h"

#include "ui/list_box.h"
#include "ui/simple_controls.h"

namespace {

using ui::DesignedClientSize;
using ui::GrownToFit;
using ui::MustFit;
using ui::PixelRect;
using ui::PixelSize;

struct DesignedCase {
    ui::Geometry outer;
    bool menuBar;
    double twipsPerPixel;
    PixelSize client;
};

void PrintTo(const DesignedCase& c, std::ostream* out) {
    *out << "Outer" + testsupport::NumberName(c.outer.width) + "By" +
                testsupport::NumberName(c.outer.height) + (c.menuBar ? "WithMenu" : "") + "Twips" +
                testsupport::NumberName(c.twipsPerPixel);
}

class DesignedClientSizeTest : public testing::TestWithParam<DesignedCase> {};

TEST_P(DesignedClientSizeTest, TakesTheDesignedFrameOff) {
    const DesignedCase& given = GetParam();
    // One scale serves for both the horizontal and the vertical argument, so no case here tells
    // the two apart.
    EXPECT_EQ(
        DesignedClientSize(given.outer, given.menuBar, given.twipsPerPixel, given.twipsPerPixel),
        given.client);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, DesignedClientSizeTest,
    testing::Values(
        // 4800 - 120 = 4680 twips wide, 3600 - 360 = 3240 high.
        DesignedCase{.outer = {0, 0, 4800, 3600},
                     .menuBar = false,
                     .twipsPerPixel = 15,
                     .client = {312, 216}},
        // A menu bar takes 300 twips more: 3600 - 660 = 2940.
        DesignedCase{.outer = {0, 0, 4800, 3600},
                     .menuBar = true,
                     .twipsPerPixel = 15,
                     .client = {312, 196}},
        // 4665 - 120 = 4545 twips = 303 pixels; 2835 - 660 = 2175 = 145.
        DesignedCase{.outer = {2475, 2325, 4665, 2835},
                     .menuBar = true,
                     .twipsPerPixel = 15,
                     .client = {303, 145}},
        // At 120 dpi (12 twips per pixel): 4215 - 120 = 4095 -> 341.25 -> 341.
        DesignedCase{.outer = {0, 0, 4215, 2940},
                     .menuBar = false,
                     .twipsPerPixel = 12,
                     .client = {341, 215}},
        // A window smaller than its frame has no client area.
        DesignedCase{
            .outer = {0, 0, 100, 200}, .menuBar = true, .twipsPerPixel = 15, .client = {0, 0}}),
    [](const auto& caseInfo) {
        // Test names must be unique within the suite. The first two cases share size and scale, so
        // the menu flag has to be part of the name.
        const auto& c = caseInfo.param;
        return "Outer" + testsupport::NumberName(c.outer.width) + "By" +
               testsupport::NumberName(c.outer.height) + (c.menuBar ? "WithMenu" : "") + "Twips" +
               testsupport::NumberName(c.twipsPerPixel);
    });

TEST(MustFitTest, AVisibleControlInsideTheWindowMustFit) {
    // The button ends at 4455 by 2725, inside the outer 4665 by 2835. Its top, 2350, is already
    // below the designed client height of 2835 - 660 = 2175, so the outer size is the limit that
    // counts.
    const ui::Button button("Command1", {3360, 2350, 1095, 375}, "Go");
    EXPECT_TRUE(MustFit(button, {0, 0, 4665, 2835}));
}

TEST(MustFitTest, AControlPlacedBeyondTheOuterSizeStaysOutOfSight) {
    // One list starts below the outer height (4440 against 2835), the other to the right of the
    // outer width (4700 against 4665). Crossing either edge is enough.
    const ui::ListBox below("List2", {120, 4440, 3735, 1035}, true);
    const ui::ListBox right("List3", {4700, 120, 1000, 1000}, true);
    EXPECT_FALSE(MustFit(below, {0, 0, 4665, 2835}));
    EXPECT_FALSE(MustFit(right, {0, 0, 4665, 2835}));
}

TEST(MustFitTest, AnInvisibleControlNeedNotFit) {
    ui::Button button("Command1", {240, 240, 1095, 375}, "Go");
    button.SetVisible(false);
    EXPECT_FALSE(MustFit(button, {0, 0, 4665, 2835}));
}

TEST(MustFitTest, ARuleIsClippedButABorderedCaptionFits) {
    // A bordered label without a caption acts as a drawn line and may run past the window, here
    // 6855 wide in 4665. The same label with a caption has text to show, so it must fit.
    ui::Label rule("Label1", {0, 0, 6855, 45});
    rule.SetBorderSingle(true);
    EXPECT_FALSE(MustFit(rule, {0, 0, 4665, 2835}));
    rule.SetCaption("Boxed");
    EXPECT_TRUE(MustFit(rule, {0, 0, 4665, 2835}));
}

TEST(GrownToFitTest, GrowsToTheFarthestControlPlusTheMargin) {
    // The second rectangle reaches farthest both ways: 200 + 73 + 8 = 281 and 150 + 25 + 8 = 183.
    const std::vector<PixelRect> controls{{10, 10, 50, 20}, {200, 150, 73, 25}, {5, 30, 10, 10}};
    EXPECT_EQ(GrownToFit({100, 100}, controls, 8), (PixelSize{281, 183}));
}

TEST(GrownToFitTest, NeverShrinks) {
    // The control needs only 68 by 38 with its margin, so the larger starting size stands.
    const std::vector<PixelRect> controls{{10, 10, 50, 20}};
    EXPECT_EQ(GrownToFit({300, 200}, controls, 8), (PixelSize{300, 200}));
}

TEST(MustFitTest, ALabelSizedToItsCaptionIsClippedButAFixedOneFits) {
    ui::Label line("Label3", {2000, 165, 0, 0});
    line.SetCaption("Highlight: " + std::string(40, 'W'));
    // Only the auto-size flag changes between the two checks; caption and position stay the same.
    line.SetAutoSize(true);
    EXPECT_FALSE(MustFit(line, {0, 0, 4665, 2835}));
    line.SetAutoSize(false);
    EXPECT_TRUE(MustFit(line, {0, 0, 4665, 2835}));
}

}  // namespace
