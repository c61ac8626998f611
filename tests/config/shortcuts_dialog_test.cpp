// The keyboard shortcuts dialog: what it shows of the stored shortcuts and
// of the tray program's report, what it refuses and what it stores.
#include <memory>
#include <string>

#include "config/form7.h"
#include "config/shortcut_texts.h"
#include "tests/config/config_fixture.h"

namespace config_testing {
namespace {

using ui::kAlt;
using ui::kCtrl;
using ui::kShift;
using ui::kSuper;

// Checks the dialog's two rows, one for the menu shortcut and one for the copy shortcut, against
// the options section of the store and the text in desktop.shortcutReport. A test stores values
// and sets the report and road it needs, builds the dialog on the open main window, then presses
// keys or buttons and compares the captions with the store. Values have to be in place before the
// dialog is built, since it shows them from the start. Two tests open it through the options menu
// instead and act on it while it is modal.
class ShortcutsDialog : public ConfigTest {
protected:
    // The main window opens before each test body, so shortcuts stored by a test come after that.
    // This works because the dialog takes them from the store when it is built.
    void SetUp() override { Open(); }
    void StoreShortcut(std::string_view key, const std::string& value) {
        // A failed ASSERT leaves only this helper; the test is marked as failed but its body runs
        // on.
        ASSERT_TRUE(store.Save(settings::kOptionsSection, key, value));
    }
    std::string Stored(std::string_view key) const {
        // The fallback text separates a key that was never written from the empty string that
        // Clear stores.
        return store.Read(settings::kOptionsSection, key, "<missing>");
    }
    // Each call builds a fresh dialog from the store and the report as they are at that moment,
    // and the caller owns it.
    std::unique_ptr<config::Form7> Dialog() { return std::make_unique<config::Form7>(*main); }
};

TEST_F(ShortcutsDialog, TheOptionsMenuOpensItModally) {
    main->mnuOptionsItem(config::Form4::kShortcutsItem);  // exists
    EXPECT_EQ(main->mnuOptionsItem(config::Form4::kShortcutsItem).Caption(),
              config::kShortcutsMenuItem);
    // Queued before the click, because the click shows the window modally and the action runs
    // during that time.
    desktop.modalActions.push_back(
        [](ui::Window& window) { EXPECT_EQ(window.Caption(), config::kShortcutsCaption); });
    main->mnuOptionsItem_Click(config::Form4::kShortcutsItem);
    ASSERT_EQ(desktop.modalWindows.size(), 1u);
    EXPECT_EQ(desktop.modalWindows[0], "Form7");
    EXPECT_EQ(Stored(settings::kMouseKey), "<missing>");
}

TEST_F(ShortcutsDialog, WithNothingStoredBothShowNoneAndOpeningWritesNothing) {
    const std::string before = StoreBytes();
    const auto dialog = Dialog();
    EXPECT_EQ(dialog->MenuRow().Keys.Caption(), config::kNoShortcut);
    EXPECT_EQ(dialog->CopyRow().Keys.Caption(), config::kNoShortcut);
    // Clearing a row that has no shortcut must not write an empty value; the unchanged bytes below
    // show that the key is still absent.
    dialog->MenuRow().Clear.Press();
    dialog->Command1.Press();
    EXPECT_EQ(StoreBytes(), before);
}

TEST_F(ShortcutsDialog, ItOpensRelativeToTheMainWindowWithThePointerOnClose) {
    const auto dialog = Dialog();
    // At the pixel that holds the point, 15 twips to the pixel.
    EXPECT_NEAR(dialog->Left(), main->Left() + 600, 15);
    EXPECT_NEAR(dialog->Top(), main->Top() - 200, 15);
    EXPECT_FALSE(desktop.cursorMoves.empty());
}

TEST_F(ShortcutsDialog, APressedCombinationIsStoredAndShown) {
    const auto dialog = Dialog();
    // The combination is stored as soon as it is pressed, with no need to press Command1. Its text
    // puts the modifiers first and the key last, as in "Ctrl+Alt+V".
    dialog->MenuRow().Keys.UserPresses({kCtrl | kAlt, "V"});
    dialog->CopyRow().Keys.UserPresses({kCtrl | kShift, "F9"});
    EXPECT_EQ(dialog->MenuRow().Keys.Caption(), "Ctrl+Alt+V");
    EXPECT_EQ(Stored(settings::kMenuShortcutKey), "Ctrl+Alt+V");
    EXPECT_EQ(Stored(settings::kCopyShortcutKey), "Ctrl+Shift+F9");
    EXPECT_EQ(dialog->MenuRow().Status.Caption(), "");
}

struct RefusedCase {
    ui::Shortcut pressed;
    // The whole expected text of the row's status line.
    const char* status;
};

class RefusedCombination : public ShortcutsDialog,
                           public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedCombination, IsExplainedAndNotStored) {
    // Both shortcuts are stored first: the copy row needs an earlier value that the refusal must
    // keep, and the menu row holds the Ctrl+Alt+V that the last case runs into.
    StoreShortcut(settings::kMenuShortcutKey, "Ctrl+Alt+V");
    StoreShortcut(settings::kCopyShortcutKey, "Ctrl+Alt+C");
    const auto dialog = Dialog();
    dialog->CopyRow().Keys.UserPresses(GetParam().pressed);
    EXPECT_EQ(dialog->CopyRow().Status.Caption(), GetParam().status);
    EXPECT_EQ(dialog->CopyRow().Keys.Caption(), "Ctrl+Alt+C");
    EXPECT_EQ(Stored(settings::kCopyShortcutKey), "Ctrl+Alt+C");
}

// Shift does not count as a sufficient modifier, so Shift+V is refused like a bare V. Esc is
// refused even with Ctrl, and its message names the key alone. An empty key text stands for a key
// that cannot be used. With no name generator given, GoogleTest numbers these cases from 0 to 5.
INSTANTIATE_TEST_SUITE_P(
    Combinations, RefusedCombination,
    ::testing::Values(
        RefusedCase{{0, "V"}, "V needs Ctrl, Alt or Super with it."},
        RefusedCase{{kShift, "V"}, "Shift+V needs Ctrl, Alt or Super with it."},
        RefusedCase{{kCtrl, "Esc"}, "Esc closes menus and dialogs, so it cannot be a shortcut."},
        RefusedCase{{kAlt, "F4"}, "Alt+F4 is kept by the system."},
        RefusedCase{{kCtrl | kAlt, ""}, "This key cannot be used in a shortcut."},
        RefusedCase{{kCtrl | kAlt, "V"}, "Ctrl+Alt+V is already the other shortcut."}));

TEST_F(ShortcutsDialog, TheWindowsKeyIsRefusedOnWindowsOnly) {
    const auto dialog = Dialog();
    dialog->MenuRow().Keys.UserPresses({kSuper, "V"});
    // The rules are those of the platform the test runs on, so one run checks only one of the two
    // branches.
    if (ui::NativeShortcutRules() == ui::ShortcutRules::Windows) {
        EXPECT_EQ(Stored(settings::kMenuShortcutKey), "<missing>");
        EXPECT_NE(dialog->MenuRow().Status.Caption(), "");
    } else {
        EXPECT_EQ(Stored(settings::kMenuShortcutKey), "Super+V");
    }
}

TEST_F(ShortcutsDialog, ClearStoresNoShortcut) {
    StoreShortcut(settings::kMenuShortcutKey, "Ctrl+Alt+V");
    const auto dialog = Dialog();
    dialog->MenuRow().Clear.Press();
    EXPECT_EQ(dialog->MenuRow().Keys.Caption(), config::kNoShortcut);
    // The key stays in the store with an empty value; a removed key would read as "<missing>".
    EXPECT_EQ(Stored(settings::kMenuShortcutKey), "");
}

TEST_F(ShortcutsDialog, AnUnreadableStoredValueShowsAsNoneAndSaysSo) {
    StoreShortcut(settings::kMenuShortcutKey, "Ctrl+Banana");
    const auto dialog = Dialog();
    EXPECT_EQ(dialog->MenuRow().Keys.Caption(), config::kNoShortcut);
    // The rejected text is repeated to the user, while the copy row, which has nothing stored,
    // stays silent.
    EXPECT_EQ(dialog->MenuRow().Status.Caption(), config::UnreadableStored("Ctrl+Banana"));
    EXPECT_EQ(dialog->CopyRow().Status.Caption(), "");
}

TEST_F(ShortcutsDialog, ACombinationTheTrayFoundTakenShowsWhoHasIt) {
    StoreShortcut(settings::kMenuShortcutKey, "Ctrl+Alt+V");
    StoreShortcut(settings::kCopyShortcutKey, "Ctrl+Alt+C");
    // One line per shortcut: the key, the combination and a word for the outcome. Here "used"
    // means that another program holds the combination, while "taken" means that the tray program
    // got it, which needs no message.
    desktop.shortcutReport = "MenuShortcut=Ctrl+Alt+V used\nCopyShortcut=Ctrl+Alt+C taken\n";
    const auto dialog = Dialog();
    EXPECT_EQ(dialog->MenuRow().Status.Caption(), "Ctrl+Alt+V is used by another program.");
    EXPECT_EQ(dialog->CopyRow().Status.Caption(), "");
}

// Where the desktop binds the keys on the tray program's request, the boxes
// stay and each line says what the desktop made of the request.
TEST_F(ShortcutsDialog, WhereTheDesktopIsAskedItsAnswerShowsBesideTheShortcut) {
    struct Case {
        const char* report;
        const char* status;
    };
    // On this road "taken" does get a message, unlike where the tray program takes the keys
    // itself. "other" is followed by the combination that the desktop chose instead. The last
    // report is about Ctrl+Alt+B while Ctrl+Alt+V is stored, so nothing is shown for it.
    const Case cases[] = {
        {"MenuShortcut=Ctrl+Alt+V waiting\n",
         "Waiting for the desktop to bind Ctrl+Alt+V: it may ask you to confirm."},
        {"MenuShortcut=Ctrl+Alt+V taken\n", "The desktop bound Ctrl+Alt+V."},
        {"MenuShortcut=Ctrl+Alt+V other Meta+Shift+V\n",
         "The desktop bound Meta+Shift+V in place of Ctrl+Alt+V."},
        {"MenuShortcut=Ctrl+Alt+V refused\n", "The desktop did not bind Ctrl+Alt+V."},
        {"MenuShortcut=Ctrl+Alt+B taken\n", ""},  // a combination no longer stored
    };
    desktop.shortcutRoad = ui::ShortcutRoad::DesktopAsks;
    StoreShortcut(settings::kMenuShortcutKey, "Ctrl+Alt+V");
    for (const Case& c : cases) {
        desktop.shortcutReport = c.report;
        // Built anew for each report, after the report is set, so that no status is left over from
        // the case before.
        const auto dialog = Dialog();
        EXPECT_TRUE(dialog->MenuRow().Keys.Visible());
        EXPECT_EQ(dialog->MenuRow().Keys.Caption(), "Ctrl+Alt+V");
        EXPECT_EQ(dialog->MenuRow().Status.Caption(), c.status) << c.report;
    }
}

TEST_F(ShortcutsDialog, WhatTheRunningTrayReportsLaterShowsAtOnce) {
    desktop.modalActions.push_back([this](ui::Window& window) {
        // The cast relies on the menu item below opening a Form7, the window checked in
        // TheOptionsMenuOpensItModally.
        auto& dialog = static_cast<config::Form7&>(window);
        dialog.MenuRow().Keys.UserPresses({kCtrl | kAlt, "V"});
        EXPECT_EQ(dialog.MenuRow().Status.Caption(), "");
        desktop.shortcutReport = "MenuShortcut=Ctrl+Alt+V used\n";
        // Changing the report text is not enough by itself; the dialog updates when it hears that
        // the report's folder has changed.
        ASSERT_TRUE(desktop.ReportFolderChange(desktop.shortcutReportFolder));
        EXPECT_EQ(dialog.MenuRow().Status.Caption(), "Ctrl+Alt+V is used by another program.");
    });
    main->mnuOptionsItem_Click(config::Form4::kShortcutsItem);
    ASSERT_EQ(desktop.modalWindows.size(), 1u);
    // Closed, the dialog hears nothing more.
    EXPECT_TRUE(desktop.ReportFolderChange(desktop.shortcutReportFolder));
}

TEST_F(ShortcutsDialog, AReportOfAnotherCombinationIsNotShown) {
    StoreShortcut(settings::kMenuShortcutKey, "Ctrl+Alt+B");
    // The report is about a combination other than the stored one, so its "used" says nothing
    // about Ctrl+Alt+B.
    desktop.shortcutReport = "MenuShortcut=Ctrl+Alt+V used\n";
    const auto dialog = Dialog();
    EXPECT_EQ(dialog->MenuRow().Status.Caption(), "");
}

TEST_F(ShortcutsDialog, WhereTheDesktopBindsKeysItShowsTheCommandsToBind) {
    // Has to be set before the dialog is built, as it decides whether the rows show key boxes or
    // commands.
    desktop.shortcutRoad = ui::ShortcutRoad::DesktopBinds;
    const auto dialog = Dialog();
    EXPECT_EQ(dialog->Notice.Caption(), config::kDesktopBindsNotice);
    EXPECT_FALSE(dialog->MenuRow().Keys.Visible());
    EXPECT_FALSE(dialog->CopyRow().Clear.Visible());
    EXPECT_EQ(dialog->MenuRow().Command.Caption(),
              ui::DesktopBindingCommand(ui::ShortcutAction::OpenEntryMenu));
    dialog->CopyRow().CopyCommand.Press();
    EXPECT_EQ(desktop.clipboard, ui::DesktopBindingCommand(ui::ShortcutAction::CopyHighlighted));
}

TEST_F(ShortcutsDialog, AFailedWriteIsReportedAndTheBoxKeepsItsCaption) {
    const auto dialog = Dialog();
    // Broken only after the dialog is built, so that the write is what fails and not the first
    // reading. It is repaired before the checks.
    BreakStore();
    dialog->MenuRow().Keys.UserPresses({kCtrl | kAlt, "V"});
    RepairStore();
    // The caption follows the store: a combination that could not be written must not look as if
    // it were set.
    EXPECT_EQ(dialog->MenuRow().Keys.Caption(), config::kNoShortcut);
    ASSERT_FALSE(desktop.messages.empty());
    // Only the beginning is compared, which leaves room for details after it.
    EXPECT_TRUE(LastMessage().text.starts_with(config::kNotSaved));
}

}  // namespace
}  // namespace config_testing
