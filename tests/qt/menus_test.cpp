/*
 * Opens popup menus and the menu of a menu bar, and checks what the live QMenu shows and which
 * item's click runs. PopupMenu returns only once the menu is gone, so a popup test first arms
 * WhenPopupOpens, whose callback reads or drives the menu and has to get it closed. What the
 * callback saw is kept in locals and compared after PopupMenu returns. The menu bar tests work
 * inside WhileShown instead, while the form is on the screen.
 */
#include <gtest/gtest.h>

#include "tests/support/case_names.h"

#include <QActionGroup>
#include <QApplication>
#include <QCursor>
#include <QMenuBar>
#include <QTest>
#include <vector>

#include "desktop/qt/menu_actions.h"
#include "qt_test_support.h"
#include "sample_form.h"
#include "ui/popup_flags.h"

namespace qt_tests {
namespace {

// A hidden host window with an entry menu as the tray program keeps it.
class MenuHost : public ui::Window {
public:
    // The items cover the cases the tests tell apart: 0 is a hidden separator, so a popup shows
    // four actions for five items, 2 is disabled, 3 is a visible separator and 4 carries the radio
    // mark. The double ampersand is Qt's way to write a literal one, as a single one marks the
    // shortcut letter.
    MenuHost() : ui::Window("MenuHost") {
        entries.CreateItem(0, "-");
        entries.Item(0).SetVisible(false);
        entries.CreateItem(1, "&Letter");
        entries.CreateItem(2, "Memo");
        entries.CreateItem(3, "-");
        entries.CreateItem(4, "Tom && Jerry");
        entries.Item(2).SetEnabled(false);
        entries.Item(4).SetRadioChecked(true);
        AddMenu(entries);
        // The handler gets the item's index, not its place on the screen: "&Letter" comes first in
        // the popup, yet it is recorded as 1.
        entries.Click.Connect([this](int index) { chosen.push_back(index); });
    }

    ui::Menu entries{"mnuFile", "File"};
    std::vector<int> chosen;
};

// The text must match exactly, ampersands included, so "Letter" does not find "&Letter". Without a
// match the result is null.
QAction* ActionTitled(QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

// A failed ASSERT_NE returns from this helper alone, not from the test that called it.
void Choose(QMenu& menu, const QString& text) {
    QAction* action = ActionTitled(menu, text);
    ASSERT_NE(action, nullptr) << text.toStdString();
    // Return triggers the active action, so the action has to be made active before the key is
    // sent.
    menu.setActiveAction(action);
    QTest::keyClick(&menu, Qt::Key_Return);
}

TEST(PopupMenuTest, ShowsTheVisibleItemsWithTheirStates) {
    MenuHost host;
    QStringList texts;
    std::vector<bool> enabled;
    std::vector<bool> separators;
    QString bold;
    QString radio;
    QString title;
    WhenPopupOpens([&](QMenu& menu) {
        for (QAction* action : menu.actions()) {
            texts << action->text();
            enabled.push_back(action->isEnabled());
            separators.push_back(action->isSeparator());
            // Qt has no separate radio state on an action: a checked action counts as radio when
            // it belongs to an exclusive group, and as a plain check mark otherwise.
            if (action->isChecked() && action->actionGroup() != nullptr &&
                action->actionGroup()->isExclusive()) {
                radio = action->text();
            }
        }
        bold = menu.defaultAction() ? menu.defaultAction()->text() : QString();
        title = menu.windowTitle();
        // PopupMenu below is still waiting, and closing the menu lets it return.
        menu.close();
    });
    // The last argument names the default item by its index, which the hidden item 0 does not
    // shift: 1 makes "&Letter" bold.
    TestDesktop().PopupMenu(host, host.entries, ui::PopupFlags::RightButton, 1);
    EXPECT_EQ(texts, (QStringList{"&Letter", "Memo", "", "Tom && Jerry"}));
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(separators, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(bold, "&Letter");
    EXPECT_EQ(radio, "Tom && Jerry");
    EXPECT_EQ(title, "File");
    EXPECT_TRUE(host.chosen.empty());
}

// What an open popup shows: each action's text, grey, radio bullet, bold.
std::vector<std::string> Shown(QMenu& menu) {
    std::vector<std::string> shown;
    for (QAction* action : menu.actions()) {
        const bool radio = action->isChecked() && action->actionGroup() != nullptr &&
                           action->actionGroup()->isExclusive();
        // The marks are added in a fixed order, so a whole popup compares as a list of strings: a
        // disabled item reads "Memo grey", and a separator is an empty string.
        shown.push_back(action->text().toStdString() + (action->isEnabled() ? "" : " grey") +
                        (radio ? " radio" : "") + (action->isChecked() && !radio ? " check" : "") +
                        (menu.defaultAction() == action ? " bold" : ""));
    }
    return shown;
}

// The popup is kept between presses: what changed in the menu meanwhile
// shows at the next one.
TEST(PopupMenuTest, ChangesBetweenPopupsShowAtTheNextOne) {
    MenuHost host;
    std::vector<std::string> first;
    WhenPopupOpens([&](QMenu& menu) {
        first = Shown(menu);
        menu.close();
    });
    TestDesktop().PopupMenu(host, host.entries, ui::PopupFlags::RightButton, 1);
    // The radio mark moves from item 4 to item 2 and item 1 gets a plain check mark, so the second
    // popup has to show both kinds side by side.
    host.entries.Item(1).SetCaption("Letters");
    host.entries.Item(2).SetEnabled(true);
    host.entries.Item(4).SetRadioChecked(false);
    host.entries.Item(2).SetRadioChecked(true);
    host.entries.Item(1).SetChecked(true);
    std::vector<std::string> second;
    WhenPopupOpens([&](QMenu& menu) {
        second = Shown(menu);
        menu.close();
    });
    // The default changes with the call, not with the menu: bold goes from item 1 to item 4 here,
    // and to no item in the third popup.
    TestDesktop().PopupMenu(host, host.entries, ui::PopupFlags::RightButton, 4);
    host.entries.CreateItem(5, "Added");
    std::vector<std::string> third;
    WhenPopupOpens([&](QMenu& menu) {
        third = Shown(menu);
        menu.close();
    });
    TestDesktop().PopupMenu(host, host.entries, ui::PopupFlags::RightButton, std::nullopt);

    EXPECT_EQ(first,
              (std::vector<std::string>{"&Letter bold", "Memo grey", "", "Tom && Jerry radio"}));
    EXPECT_EQ(second,
              (std::vector<std::string>{"Letters check", "Memo radio", "", "Tom && Jerry bold"}));
    EXPECT_EQ(third, (std::vector<std::string>{"Letters check", "Memo radio", "", "Tom && Jerry",
                                               "Added"}));
}

TEST(PopupMenuTest, RunsTheChosenItemsClickBeforeReturning) {
    MenuHost host;
    WhenPopupOpens([&](QMenu& menu) { Choose(menu, "Tom && Jerry"); });
    TestDesktop().PopupMenu(host, host.entries,
                            ui::PopupFlags::RightButton | ui::PopupFlags::CenterAlign, 4);
    // Compared with no wait in between, so the click must have run inside PopupMenu.
    EXPECT_EQ(host.chosen, std::vector<int>{4});
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST(PopupMenuTest, ATriggeredActionClosesTheMenuAndCounts) {
    MenuHost host;
    // The callback does not close the menu itself, so PopupMenu returns only if the trigger ends
    // the popup.
    WhenPopupOpens([&](QMenu& menu) { ActionTitled(menu, "&Letter")->trigger(); });
    TestDesktop().PopupMenu(host, host.entries, ui::PopupFlags::RightButton, std::nullopt);
    EXPECT_EQ(host.chosen, std::vector<int>{1});
}

TEST(PopupMenuTest, DismissingTheMenuRunsNothing) {
    MenuHost host;
    WhenPopupOpens([&](QMenu& menu) { QTest::keyClick(&menu, Qt::Key_Escape); });
    TestDesktop().PopupMenu(host, host.entries, ui::PopupFlags::RightButton, 1);
    EXPECT_TRUE(host.chosen.empty());
}

TEST(PopupMenuTest, WithoutADefaultNoItemIsBold) {
    MenuHost host;
    // Starts as true, so the test also fails if the callback never runs.
    bool hadDefault = true;
    WhenPopupOpens([&](QMenu& menu) {
        hadDefault = menu.defaultAction() != nullptr;
        menu.close();
    });
    TestDesktop().PopupMenu(host, host.entries, ui::PopupFlags::RightButton, std::nullopt);
    EXPECT_FALSE(hadDefault);
}

TEST(PopupMenuTest, AMenuWithNoVisibleItemOpensNothing) {
    MenuHost host;
    for (const int index : host.entries.Indexes()) {
        host.entries.Item(index).SetVisible(false);
    }
    // No callback is armed to close a popup, since the call should return without opening one.
    TestDesktop().PopupMenu(host, host.entries, ui::PopupFlags::RightButton, std::nullopt);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(host.chosen.empty());
}

struct AlignCase {
    ui::PopupFlags flags;
    bool centred;
};

void PrintTo(const AlignCase& c, std::ostream* out) {
    *out << "Flags" + std::to_string(static_cast<unsigned>(c.flags));
}

class PopupAlignTest : public testing::TestWithParam<AlignCase> {};

TEST_P(PopupAlignTest, OpensAtThePointer) {
    MenuHost host;
    QCursor::setPos(300, 200);
    // The expected positions below rest on this pointer position, so the test stops here if the
    // platform did not take it.
    ASSERT_EQ(QCursor::pos(), QPoint(300, 200));
    QRect opened;
    WhenPopupOpens([&](QMenu& menu) {
        opened = menu.geometry();
        menu.close();
    });
    TestDesktop().PopupMenu(host, host.entries, GetParam().flags, std::nullopt);
    EXPECT_EQ(opened.top(), 200);
    if (GetParam().centred) {
        // The half is a whole number, as in the integer division here: a menu 101 wide would start
        // at 300 - 50 = 250.
        EXPECT_EQ(opened.left(), 300 - opened.width() / 2);
    } else {
        EXPECT_EQ(opened.left(), 300);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Flags, PopupAlignTest,
    testing::Values(AlignCase{ui::PopupFlags::RightButton, false},
                    AlignCase{ui::PopupFlags::RightButton | ui::PopupFlags::CenterAlign, true}),
    [](const auto& caseInfo) {
        // The number of the combined flags keeps the names unique and free of characters that a
        // test name may not hold.
        const auto& c = caseInfo.param;
        return "Flags" + std::to_string(static_cast<unsigned>(c.flags));
    });

TEST(MenuBarTest, OpeningRunsBeforeTheMenuDropsDownAndShowsItsChanges) {
    MenuForm form;
    int openings = 0;
    // The handler changes the items while the menu is about to open, and the checks below look for
    // those changes in the menu already on the screen.
    form.setup.Opening.Connect([&] {
        ++openings;
        form.setup.Item(1).SetEnabled(false);
        form.setup.Item(0).SetChecked(true);
    });
    std::vector<int> chosen;
    form.setup.Click.Connect([&](int index) { chosen.push_back(index); });
    WhileShown(form, [&](QDialog& view) {
        auto* menu = view.findChild<QMenu*>("mnuSetup");
        // On failure this leaves only the callback, and WhileShown still unloads the form.
        ASSERT_NE(menu, nullptr);
        // Unlike exec, popup returns at once, so the test waits until the menu is visible.
        menu->popup(view.mapToGlobal(QPoint(0, 0)));
        ASSERT_TRUE(WaitUntil([&] { return menu->isVisible(); }));
        EXPECT_EQ(openings, 1);
        EXPECT_FALSE(ActionTitled(*menu, "&Edit")->isEnabled());
        EXPECT_TRUE(ActionTitled(*menu, "&Add")->isChecked());
        EXPECT_FALSE(ActionTitled(*menu, "&Close")->isCheckable());
        Choose(*menu, "&Close");
        EXPECT_TRUE(WaitUntil([&] { return !chosen.empty(); }));
        EXPECT_EQ(chosen, std::vector<int>{3});
    });
}

TEST(MenuBarTest, ProgramChangesToItemsShowInTheBar) {
    MenuForm form;
    WhileShown(form, [&](QDialog& view) {
        auto* menu = view.findChild<QMenu*>("mnuSetup");
        form.setup.CreateItem(5, "&Remove");
        form.setup.Item(0).SetCaption("&Add Menu Entry");
        // Delivers changes that may still be queued for the bar before its actions are looked up.
        QCoreApplication::sendPostedEvents();
        EXPECT_NE(ActionTitled(*menu, "&Remove"), nullptr);
        EXPECT_NE(ActionTitled(*menu, "&Add Menu Entry"), nullptr);
        // The action leads back to the index 5 given to CreateItem, whatever its place in the
        // menu.
        EXPECT_EQ(desktop::qt::ItemIndexOf(*ActionTitled(*menu, "&Remove")), 5);
    });
}

}  // namespace
}  // namespace qt_tests
