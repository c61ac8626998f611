/*
 * Checks the text form in which the outcome of grabbing the two shortcuts is passed on: one line
 * each for the menu and the copy shortcut, written by FormatShortcutReport and read by
 * ParseShortcutReport. What is written must read back equal, and a line that cannot be read leaves
 * its shortcut empty without spoiling the other. The last test pins the command that a desktop key
 * binding runs.
 */
#include <gtest/gtest.h>

#include "ui/global_shortcuts.h"

namespace {

using ui::ShortcutGrab;
using ui::ShortcutOutcome;
using ui::ShortcutReport;

TEST(ShortcutReportTest, EveryOutcomeReadsBackAsWritten) {
    for (ShortcutGrab grab :
         {ShortcutGrab::Taken, ShortcutGrab::UsedByAnotherProgram, ShortcutGrab::NotPossible,
          ShortcutGrab::Waiting, ShortcutGrab::Refused}) {
        const ShortcutReport report{ShortcutOutcome{"Ctrl+Alt+V", grab},
                                    ShortcutOutcome{"Ctrl+Shift+F9", ShortcutGrab::Taken}};
        EXPECT_EQ(ui::ParseShortcutReport(ui::FormatShortcutReport(report)), report);
    }
}

// The desktop's keys may contain blanks, as in "Ctrl+Alt+C, Meta+C", so everything after the word
// "other" up to the line end belongs to them.
TEST(ShortcutReportTest, KeysTheDesktopChoseReadBackWithTheirBlanks) {
    const ShortcutReport report{
        ShortcutOutcome{"Ctrl+Alt+V", ShortcutGrab::TakenAs, "Meta+Shift+V"},
        ShortcutOutcome{"Ctrl+Alt+C", ShortcutGrab::TakenAs, "Ctrl+Alt+C, Meta+C"}};
    const std::string text = ui::FormatShortcutReport(report);
    EXPECT_EQ(text,
              "MenuShortcut=Ctrl+Alt+V other Meta+Shift+V\n"
              "CopyShortcut=Ctrl+Alt+C other Ctrl+Alt+C, Meta+C\n");
    EXPECT_EQ(ui::ParseShortcutReport(text), report);
}

TEST(ShortcutReportTest, OtherKeysWithoutTheirNameOrOnAnotherOutcomeAreLeftOut) {
    const ShortcutReport report =
        ui::ParseShortcutReport("MenuShortcut=Ctrl+Alt+V other\nCopyShortcut=Ctrl+Alt+C taken X\n");
    EXPECT_EQ(report.menu, std::nullopt);
    EXPECT_EQ(report.copy, std::nullopt);
}

TEST(ShortcutReportTest, NoShortcutWritesNothing) {
    EXPECT_EQ(ui::FormatShortcutReport({}), "");
    EXPECT_EQ(ui::ParseShortcutReport(""), ShortcutReport{});
}

// The lines fail in turn by an unknown outcome, a missing equals sign and an unknown name. The
// last one is read although no line break ends it.
TEST(ShortcutReportTest, DamagedLinesAreLeftOut) {
    const ShortcutReport report = ui::ParseShortcutReport(
        "MenuShortcut=Ctrl+Alt+V lost\nCopyShortcut\nOther=X taken\n"
        "CopyShortcut=Ctrl+Alt+C used");
    EXPECT_EQ(report.menu, std::nullopt);
    EXPECT_EQ(report.copy, (ShortcutOutcome{"Ctrl+Alt+C", ShortcutGrab::UsedByAnotherProgram}));
}

// The two commands differ only in the method called, which bears the action's name.
TEST(ShortcutReportTest, TheBindingCommandCallsTheTraysMethodOnTheSessionBus) {
    EXPECT_EQ(ui::DesktopBindingCommand(ui::ShortcutAction::OpenEntryMenu),
              "gdbus call --session --dest org.clipmaven.Clipmaven --object-path "
              "/org/clipmaven/Tray --method org.clipmaven.Tray.OpenEntryMenu");
    EXPECT_EQ(ui::DesktopBindingCommand(ui::ShortcutAction::CopyHighlighted),
              "gdbus call --session --dest org.clipmaven.Clipmaven --object-path "
              "/org/clipmaven/Tray --method org.clipmaven.Tray.CopyHighlighted");
}

}  // namespace
