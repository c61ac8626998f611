/*
 * Checks that a menu hosted on another widget obeys the input that this widget receives. Each case
 * opens the menu under a host, sends keys or a click to the surface and never to the menu, then
 * waits for the menu to close and compares the chosen entry. The last test destroys the host while
 * the menu is open and checks that its hold on menu and surface is gone.
 */
#include <gtest/gtest.h>

#include "tests/support/case_names.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "desktop/qt/wayland_popup_host.h"
#include "qt_test_support.h"

namespace {

using desktop::qt::WaylandPopupHost;

// What reaches the catcher's surface while the menu it hosts is open.
struct InputCase {
    const char* description;
    std::function<void(QWidget& surface)> input;
    std::optional<QString> chosen;  // none: the menu closes unchosen
};

void PrintTo(const InputCase& c, std::ostream* out) {
    *out << c.description;
}

class WaylandPopupHostTest : public testing::TestWithParam<InputCase> {
protected:
    // Three entries let the keyboard case end on the middle one, which neither a stuck nor an
    // overrunning selection would give.
    void SetUp() override {
        for (const char* name : {"Address", "Greeting", "Signature"}) {
            menu_.addAction(QString::fromLatin1(name));
        }
        QObject::connect(&menu_, &QMenu::triggered,
                         [this](QAction* action) { chosen_ = action->text(); });
        surface_.setGeometry(0, 0, 400, 300);
        surface_.show();
        ASSERT_TRUE(qt_tests::WaitUntil([this] { return surface_.isVisible(); }));
    }

    QWidget surface_;
    QMenu menu_;
    // Stays none until an action is triggered, so it tells a menu closed without a choice from one
    // closed by choosing.
    std::optional<QString> chosen_;
};

TEST_P(WaylandPopupHostTest, TheSurfacesInputReachesTheMenu) {
    const InputCase& c = GetParam();
    // The host is made before the menu opens, and the window type is checked once it is visible: a
    // tool tip, where a QMenu is normally a popup.
    WaylandPopupHost host(menu_, surface_);
    menu_.popup(QPoint(200, 150));
    ASSERT_TRUE(qt_tests::WaitUntil([this] { return menu_.isVisible(); }));
    EXPECT_EQ(menu_.windowType(), Qt::ToolTip);

    c.input(surface_);

    // Closing may take some turns of the event loop, so it is awaited; the choice is compared
    // after that.
    EXPECT_TRUE(qt_tests::WaitUntil([this] { return !menu_.isVisible(); })) << c.description;
    EXPECT_EQ(chosen_, c.chosen) << c.description;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, WaylandPopupHostTest,
    testing::Values(InputCase{"Escape closes it unchosen",
                              [](QWidget& surface) { QTest::keyClick(&surface, Qt::Key_Escape); },
                              std::nullopt},
                    InputCase{"a press outside the menu closes it unchosen",
                              [](QWidget& surface) {
                                  // The menu was opened at (200, 150), so this point near the
                                  // surface's corner lies outside it.
                                  QTest::mouseClick(&surface, Qt::LeftButton, {}, QPoint(20, 20));
                              },
                              std::nullopt},
                    InputCase{"the arrow keys and Return choose",
                              [](QWidget& surface) {
                                  // The first Down goes to "Address", the second to "Greeting",
                                  // and Return triggers that.
                                  QTest::keyClick(&surface, Qt::Key_Down);
                                  QTest::keyClick(&surface, Qt::Key_Down);
                                  QTest::keyClick(&surface, Qt::Key_Return);
                              },
                              QString::fromLatin1("Greeting")}),
    testsupport::NameFrom<&InputCase::description>{});

// Uses the parameterised fixture without a parameter, so GetParam must not be called here.
TEST_F(WaylandPopupHostTest, TheMenuIsItselfAgainOnceTheHostIsGone) {
    // Taken before the host exists, because the host changes the window type.
    const Qt::WindowFlags before = menu_.windowFlags();
    {
        // The inner block ends the host's life while the menu is still open.
        WaylandPopupHost host(menu_, surface_);
        menu_.popup(QPoint(200, 150));
        ASSERT_TRUE(qt_tests::WaitUntil([this] { return menu_.isVisible(); }));
    }
    EXPECT_FALSE(menu_.isVisible());
    EXPECT_EQ(menu_.windowFlags(), before);
    // The surface's input is its own again.
    QTest::keyClick(&surface_, Qt::Key_Down);
    // Were the keys still passed on, Down and Return could choose an entry; none may be recorded.
    QTest::keyClick(&surface_, Qt::Key_Return);
    EXPECT_EQ(chosen_, std::nullopt);
}

}  // namespace
