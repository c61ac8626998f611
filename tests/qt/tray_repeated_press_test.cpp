// A press over the tray icon that Qt takes for the second click of a double
// click: once a popup menu has closed since the press before, it is a press.
#include <gtest/gtest.h>

#include "tests/support/case_names.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QSystemTrayIcon>
#include <QTest>
#include <QWidget>
#include <vector>

#include "qt_test_support.h"
#include "ui/notify_icon_data.h"
#include "ui/popup_flags.h"

namespace qt_tests {
namespace {

// A hidden window with a tray icon and a menu; it records the mouse messages
// that reach it.
class IconOwner : public ui::Window {
public:
    // The message number arrives as the x coordinate, converted to twips. Dividing by the twips
    // per pixel gives it back: 300 twips at 15 per pixel is message 20. Adding 0.5 before the cast
    // rounds to the nearest number, so a quotient of 19.9999 does not become 19.
    IconOwner() : ui::Window("IconOwner") {
        menu.CreateItem(1, "Item");
        AddMenu(menu);
        MouseMove.Connect([this](int, int, double x, double) {
            messages.push_back(static_cast<int>(x / TestDesktop().Screen().twipsPerPixelX + 0.5));
        });
    }

    // Adding and deleting both use this record, so the window handle and the id must come out the
    // same each time. The callback message is the mouse move, which is why the icon's messages
    // reach the MouseMove handler above.
    ui::NotifyIconData Record() const {
        ui::NotifyIconData record;
        record.cbSize = ui::kNotifyIconRecordSize;
        record.hWnd = Handle();
        record.uID = 1;
        record.uFlags = ui::kNifMessage | ui::kNifIcon;
        record.uCallbackMessage = ui::kMouseMove;
        record.hIcon = ui::kAppIcon;
        return record;
    }

    // The name is made of the window's handle and the id 1, so it must change together with uID in
    // Record. The result is null when no such icon exists.
    QSystemTrayIcon* Icon() const {
        return QCoreApplication::instance()->findChild<QSystemTrayIcon*>(
            QStringLiteral("notifyIcon-%1-1").arg(Handle()));
    }

    // The poll for the popup is set up before the menu is opened, so that it is there to close it.
    // Escape closes the menu without choosing an item.
    void RunMenu() {
        WhenPopupOpens([](QMenu& popup) { QTest::keyClick(&popup, Qt::Key_Escape); });
        TestDesktop().PopupMenu(*this, menu, ui::PopupFlags::RightButton, std::nullopt);
    }

    ui::Menu menu{"mnuOwner", "Owner"};
    std::vector<int> messages;
};

// Stands for the window that Qt docks in an XEmbed notification area.
void DoubleClickOverTheIcon(Qt::MouseButton button) {
    // The widget is never shown; it only lends its object name to the event. sendEvent delivers
    // before it returns, passing through event filters on the application, so the event and the
    // widget can live on the stack.
    QWidget iconWindow;
    iconWindow.setObjectName(QStringLiteral("QSystemTrayIconSys"));
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), button, button,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&iconWindow, &event);
}

struct RepeatCase {
    QSystemTrayIcon::ActivationReason firstPress;
    Qt::MouseButton button;
    bool menuBetween;
    // Leaves out the closing left double click, which the test appends itself.
    std::vector<int> expected;
};

void PrintTo(const RepeatCase& c, std::ostream* out) {
    *out << "Reason" + std::to_string(static_cast<int>(c.firstPress)) + "Button" +
                std::to_string(static_cast<int>(c.button)) + (c.menuBetween ? "MenuBetween" : "");
}

class RepeatedPressTest : public testing::TestWithParam<RepeatCase> {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, which would otherwise use an icon
        // that does not exist.
        ASSERT_TRUE(TestDesktop().ShellNotifyIcon(ui::kNimAdd, owner.Record()));
    }
    // Runs before the fixture's members are destroyed, so the owner's handle is still there to
    // name the icon.
    void TearDown() override { TestDesktop().ShellNotifyIcon(ui::kNimDelete, owner.Record()); }
    IconOwner owner;
};

// Sends a first press, perhaps opens and closes a menu, then sends the double click. With Context,
// the right button and a menu, the record ends as right down, right down, left double click;
// without the menu the second right down is missing.
TEST_P(RepeatedPressTest, IsAPressOnlyAfterAMenuClosed) {
    emit owner.Icon()->activated(GetParam().firstPress);
    // Waits for the first press to arrive, so that the menu and the double click surely come after
    // it. It also makes the later call to back() valid, as the list is no longer empty.
    ASSERT_TRUE(WaitUntil([&] { return owner.messages.size() == 1; }));
    if (GetParam().menuBetween) {
        owner.RunMenu();
    }
    DoubleClickOverTheIcon(GetParam().button);
    // Deliveries run in order: once this one has arrived, any before it has.
    emit owner.Icon()->activated(QSystemTrayIcon::DoubleClick);
    ASSERT_TRUE(WaitUntil([&] { return owner.messages.back() == ui::kLeftButtonDoubleClick; }));
    std::vector<int> expected = GetParam().expected;
    expected.push_back(ui::kLeftButtonDoubleClick);
    // Compares the whole list, so a press too many fails the test just as a missing one does.
    EXPECT_EQ(owner.messages, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatedPressTest,
    testing::Values(RepeatCase{.firstPress = QSystemTrayIcon::Context,
                               .button = Qt::RightButton,
                               .menuBetween = true,
                               .expected = {ui::kRightButtonDown, ui::kRightButtonDown}},
                    RepeatCase{.firstPress = QSystemTrayIcon::Trigger,
                               .button = Qt::LeftButton,
                               .menuBetween = true,
                               .expected = {ui::kLeftButtonDown, ui::kLeftButtonDown}},
                    RepeatCase{.firstPress = QSystemTrayIcon::MiddleClick,
                               .button = Qt::MiddleButton,
                               .menuBetween = true,
                               .expected = {ui::kMiddleButtonDown, ui::kMiddleButtonDown}},
                    // With no menu in between it is a double click, left to Qt.
                    RepeatCase{.firstPress = QSystemTrayIcon::Context,
                               .button = Qt::RightButton,
                               .menuBetween = false,
                               .expected = {ui::kRightButtonDown}},
                    RepeatCase{.firstPress = QSystemTrayIcon::Trigger,
                               .button = Qt::LeftButton,
                               .menuBetween = false,
                               .expected = {ui::kLeftButtonDown}}),
    [](const auto& caseInfo) {
        // Test names must be unique and may hold only letters, digits and underscores. The suffix
        // separates rows that share reason and button, such as the two with Context.
        const auto& c = caseInfo.param;
        return "Reason" + std::to_string(static_cast<int>(c.firstPress)) + "Button" +
               std::to_string(static_cast<int>(c.button)) + (c.menuBetween ? "MenuBetween" : "");
    });

}  // namespace
}  // namespace qt_tests
