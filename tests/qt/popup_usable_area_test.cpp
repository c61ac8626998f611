#include <gtest/gtest.h>

#include "tests/support/case_names.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include "desktop/qt/wayland_usable_area.h"

namespace {

using desktop::qt::PopupPositionWithin;
using desktop::qt::UsableAreaFor;

struct AreaCase {
    const char* description;
    QSize usable;     // what the compositor leaves free of panels
    QPoint at;        // the press, on the panel
    QPoint topLeft;   // where the popup would open without panels
    QRect area;       // where the free area is taken to lie
    QPoint expected;  // where the popup opens
};

void PrintTo(const AreaCase& c, std::ostream* out) {
    *out << c.description;
}

const QRect kScreen(0, 0, 1024, 768);
const QSize kMenu(120, 46);

class UsableAreaTest : public testing::TestWithParam<AreaCase> {};

TEST_P(UsableAreaTest, KeepsThePopupWithinTheAreaBesideThePanel) {
    const AreaCase& c = GetParam();
    const QRect area = UsableAreaFor(kScreen, c.usable, c.at);
    EXPECT_EQ(area, c.area);
    EXPECT_EQ(PopupPositionWithin(c.topLeft, kMenu, area), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, UsableAreaTest,
    testing::Values(
        // A 24-pixel bar at the bottom; the icon in the corner is nearer the
        // left edge than the bottom one, which a guess from the edges alone
        // takes for a panel at the left.
        AreaCase{.description = "bottom bar, icon in the left corner",
                 .usable = {1024, 744},
                 .at = {9, 755},
                 .topLeft = {9, 755},
                 .area = {0, 0, 1024, 744},
                 .expected = {9, 698}},
        AreaCase{.description = "bottom bar, icon at the right end",
                 .usable = {1024, 744},
                 .at = {1009, 755},
                 .topLeft = {1009, 755},
                 .area = {0, 0, 1024, 744},
                 .expected = {904, 698}},
        AreaCase{.description = "top bar",
                 .usable = {1024, 738},
                 .at = {600, 15},
                 .topLeft = {600, 15},
                 .area = {0, 30, 1024, 738},
                 .expected = {600, 30}},
        AreaCase{.description = "left panel, icon at its foot",
                 .usable = {984, 768},
                 .at = {20, 760},
                 .topLeft = {20, 760},
                 .area = {40, 0, 984, 768},
                 .expected = {40, 722}},
        AreaCase{.description = "right panel",
                 .usable = {984, 768},
                 .at = {1004, 300},
                 .topLeft = {1004, 300},
                 .area = {0, 0, 984, 768},
                 .expected = {864, 300}},
        AreaCase{.description = "a larger size than the screen's counts as the screen",
                 .usable = {2000, 2000},
                 .at = {10, 10},
                 .topLeft = {10, 10},
                 .area = kScreen,
                 .expected = {10, 10}}),
    testsupport::NameFrom<&AreaCase::description>{});

}  // namespace
