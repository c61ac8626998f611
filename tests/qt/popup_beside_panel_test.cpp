/*
 * Checks, as plain arithmetic with no window shown, where a popup goes when the press was on a
 * panel at a screen edge. Each case gives the position without a panel, the press and the expected
 * corner.
 */
#include <gtest/gtest.h>

#include "tests/support/case_names.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include "desktop/qt/popup_menu.h"

namespace {

using desktop::qt::PopupPositionBesidePanel;

struct PanelCase {
    const char* description;
    QPoint topLeft;  // where the popup would open without a panel
    QPoint at;       // the press
    QPoint expected;
};

void PrintTo(const PanelCase& c, std::ostream* out) {
    *out << c.description;
}

// The expected corners follow from these sizes: a menu that would pass the right edge is pulled
// back to 1024 - 120 = 904.
const QRect kScreen(0, 0, 1024, 768);
const QSize kMenu(120, 66);

class PopupBesidePanelTest : public testing::TestWithParam<PanelCase> {};

TEST_P(PopupBesidePanelTest, OpensOnTheScreensSideOfThePanel) {
    const PanelCase& c = GetParam();
    EXPECT_EQ(PopupPositionBesidePanel(c.topLeft, c.at, kMenu, kScreen), c.expected)
        << c.description;
}

// The results fit a panel centred on the press. A press at y 12 gives a panel over 0 to 24, so the
// menu starts at 25. At the right, x 1011 lies 12 from the last column, the panel starts at 999,
// and the menu at 999 - 120 = 879.
INSTANTIATE_TEST_SUITE_P(
    Presses, PopupBesidePanelTest,
    testing::Values(
        // A 24-pixel bottom bar (744..767), icon centre 12 pixels from the edge:
        // the menu ends just above the bar, pulled left onto the screen.
        PanelCase{.description = "bottom bar, icon at the right end",
                  .topLeft = {949, 755},
                  .at = {1009, 755},
                  .expected = {904, 677}},
        PanelCase{.description = "bottom bar, icon in the middle",
                  .topLeft = {452, 755},
                  .at = {512, 755},
                  .expected = {452, 677}},
        PanelCase{
            .description = "top bar", .topLeft = {500, 12}, .at = {500, 12}, .expected = {500, 25}},
        PanelCase{.description = "left panel",
                  .topLeft = {12, 400},
                  .at = {12, 400},
                  .expected = {25, 400}},
        PanelCase{.description = "right panel",
                  .topLeft = {1011, 400},
                  .at = {1011, 400},
                  .expected = {879, 400}},
        PanelCase{.description = "a press away from every edge stays as it is",
                  .topLeft = {300, 300},
                  .at = {300, 300},
                  .expected = {300, 300}},
        PanelCase{.description = "far from the edges but off the screen: pulled back",
                  .topLeft = {1000, 300},
                  .at = {300, 300},
                  .expected = {904, 300}}),
    testsupport::NameFrom<&PanelCase::description>{});

}  // namespace
