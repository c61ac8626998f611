#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>

#include <QPoint>

#include "tests/support/case_names.h"

#include "desktop/qt/pointer_catcher.h"

namespace {

using desktop::qt::PointerCatcher;
using desktop::qt::PressPointUnderXWayland;

// The tests run on Qt's offscreen platform, where no catcher is needed.
TEST(PointerCatcherTest, IsNotNeededOutsideXWayland) {
    EXPECT_FALSE(PointerCatcher::Needed());
}

TEST(PointerCatcherTest, TheNewestAliveIsCurrentAndTheOuterOneComesBack) {
    EXPECT_EQ(PointerCatcher::Current(), nullptr);
    {
        PointerCatcher outer;
        EXPECT_EQ(PointerCatcher::Current(), &outer);
        {
            std::optional<PointerCatcher> inner;
            inner.emplace();
            EXPECT_EQ(PointerCatcher::Current(), &*inner);
            inner.reset();
            EXPECT_EQ(PointerCatcher::Current(), &outer);
        }
        // Where none is needed, there is no position to wait for, and no
        // window for a menu to open from.
        EXPECT_FALSE(outer.Catch(std::chrono::milliseconds(10)));
        EXPECT_EQ(outer.Window(), nullptr);
    }
    EXPECT_EQ(PointerCatcher::Current(), nullptr);
}

struct PressCase {
    const char* description;
    QPoint pointer;  // the X server's pointer once the catcher is up
    QPoint before;   // the X server's pointer before it was
    std::optional<QPoint> previousPress;
    std::optional<QPoint> hostPoint;
    QPoint expected;
};

void PrintTo(const PressCase& c, std::ostream* out) {
    *out << c.description;
}

class PressPointTest : public testing::TestWithParam<PressCase> {};

TEST_P(PressPointTest, TakesThePointerWhereTheXServerKnowsIt) {
    const PressCase& c = GetParam();
    EXPECT_EQ(PressPointUnderXWayland(c.pointer, c.before, c.previousPress, c.hostPoint),
              c.expected);
}

const QPoint kIcon(1000, 750);
const QPoint kMiddle(512, 384);

INSTANTIATE_TEST_SUITE_P(
    Presses, PressPointTest,
    testing::Values(
        // sway tells XWayland where the pointer is once the catcher is under
        // it; waybar's point is inside the icon.
        PressCase{.description = "the pointer moved to the icon",
                  .pointer = kIcon,
                  .before = kMiddle,
                  .previousPress = std::nullopt,
                  .hostPoint = QPoint(9, 12),
                  .expected = kIcon},
        PressCase{.description = "the pointer stayed where the previous press was",
                  .pointer = kIcon,
                  .before = kIcon,
                  .previousPress = kIcon,
                  .hostPoint = QPoint(9, 12),
                  .expected = kIcon},
        // KWin tells XWayland nothing while the pointer rests on Plasma's
        // panel: the X server still has it mid-screen.
        PressCase{.description = "the first press with the pointer unknown",
                  .pointer = kMiddle,
                  .before = kMiddle,
                  .previousPress = std::nullopt,
                  .hostPoint = kIcon,
                  .expected = kIcon},
        PressCase{.description = "a stale pointer from before the previous press",
                  .pointer = QPoint(300, 300),
                  .before = QPoint(300, 300),
                  .previousPress = kIcon,
                  .hostPoint = QPoint(900, 750),
                  .expected = QPoint(900, 750)},
        PressCase{.description = "no host point: the pointer as it is",
                  .pointer = kMiddle,
                  .before = kMiddle,
                  .previousPress = kIcon,
                  .hostPoint = std::nullopt,
                  .expected = kMiddle}),
    testsupport::NameFrom<&PressCase::description>{});

}  // namespace
