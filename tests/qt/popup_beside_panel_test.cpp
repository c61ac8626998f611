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

const QRect kScreen(0, 0, 1024, 768);
const QSize kMenu(120, 66);

class PopupBesidePanelTest : public testing::TestWithParam<PanelCase> {};

TEST_P(PopupBesidePanelTest, OpensOnTheScreensSideOfThePanel) {
    const PanelCase& c = GetParam();
    EXPECT_EQ(PopupPositionBesidePanel(c.topLeft, c.at, kMenu, kScreen), c.expected)
        << c.description;
}

INSTANTIATE_TEST_SUITE_P(
    Presses, PopupBesidePanelTest,
    testing::Values(
        // A 24-pixel bottom bar (744..767), icon centre 12 pixels from the edge:
        // the menu ends just above the bar, pulled left onto the screen.
        PanelCase{"bottom bar, icon at the right end", {949, 755}, {1009, 755}, {904, 677}},
        PanelCase{"bottom bar, icon in the middle", {452, 755}, {512, 755}, {452, 677}},
        PanelCase{"top bar", {500, 12}, {500, 12}, {500, 25}},
        PanelCase{"left panel", {12, 400}, {12, 400}, {25, 400}},
        PanelCase{"right panel", {1011, 400}, {1011, 400}, {879, 400}},
        PanelCase{
            "a press away from every edge stays as it is", {300, 300}, {300, 300}, {300, 300}},
        PanelCase{"far from the edges but off the screen: pulled back",
                  {1000, 300},
                  {300, 300},
                  {904, 300}}),
    testsupport::NameFrom<&PanelCase::description>{});

}  // namespace
