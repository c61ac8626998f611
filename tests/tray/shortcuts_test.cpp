// The tray program's keyboard shortcuts: what it takes from the store, what
// a press does, and what it tells Setup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tray/tray_fixture.h"
#include "ui/global_shortcuts.h"

namespace tray_testing {
namespace {

using ui::ShortcutAction;

// Saving a shortcut does not by itself reach a running tray program. Tests either save before
// Start() or follow the save with StoreChangesElsewhere(), which makes the program read the store
// again.
class ShortcutsTest : public TrayTest {
protected:
    // A failed ASSERT in a helper returns from the helper only; the test is marked as failed but
    // its body goes on.
    void StoreShortcut(std::string_view key, const std::string& value) {
        ASSERT_TRUE(store.Save(settings::kOptionsSection, key, value));
    }
    void StoreChangesElsewhere() {
        // The change is reported for the folder that holds the store file, not for the file
        // itself.
        ASSERT_TRUE(desktop.ReportFolderChange(store.File().parent_path().string()));
    }
    // Parsed afresh at each call, so it shows the report as it is now; hold on to the result to
    // compare two moments.
    ui::ShortcutReport Report() { return ui::ParseShortcutReport(desktop.shortcutReport); }
};

TEST_F(ShortcutsTest, WithNoShortcutStoredNothingIsTakenOrWritten) {
    StoreEntriesWithFiles({"Alpha"});
    Start();
    EXPECT_TRUE(desktop.heldShortcuts.empty());
    // The report is empty text, not a line per action saying "none".
    EXPECT_EQ(desktop.shortcutReport, "");
    EXPECT_FALSE(desktop.PressShortcut(ShortcutAction::OpenEntryMenu));
}

// The stored text is normalized: "ctrl+alt+v" is held and reported as "Ctrl+Alt+V". Code that
// compares combinations must use this form and not the raw stored text.
TEST_F(ShortcutsTest, StoredCombinationsAreTakenAndReported) {
    StoreEntriesWithFiles({"Alpha"});
    StoreShortcut(settings::kMenuShortcutKey, "ctrl+alt+v");
    StoreShortcut(settings::kCopyShortcutKey, "Ctrl+Alt+C");
    Start();
    EXPECT_EQ(desktop.heldShortcuts, (std::map<ShortcutAction, std::string>{
                                         {ShortcutAction::OpenEntryMenu, "Ctrl+Alt+V"},
                                         {ShortcutAction::CopyHighlighted, "Ctrl+Alt+C"}}));
    EXPECT_EQ(Report().menu, (ui::ShortcutOutcome{"Ctrl+Alt+V", ui::ShortcutGrab::Taken}));
    EXPECT_EQ(Report().copy, (ui::ShortcutOutcome{"Ctrl+Alt+C", ui::ShortcutGrab::Taken}));
}

// The first value has modifiers but no key, the second a key but no modifier. Both end like an
// empty store: nothing is held and the report has no outcome for them.
TEST_F(ShortcutsTest, UnreadableOrRefusedValuesCountAsNone) {
    StoreEntriesWithFiles({"Alpha"});
    StoreShortcut(settings::kMenuShortcutKey, "Ctrl+Alt+");
    StoreShortcut(settings::kCopyShortcutKey, "V");
    Start();
    EXPECT_TRUE(desktop.heldShortcuts.empty());
    EXPECT_EQ(desktop.shortcutReport, "");
}

TEST_F(ShortcutsTest, ACombinationHeldByAnotherProgramIsReportedAndTheOtherStillTaken) {
    StoreEntriesWithFiles({"Alpha"});
    desktop.shortcutsHeldElsewhere = {"Ctrl+Alt+V"};
    StoreShortcut(settings::kMenuShortcutKey, "Ctrl+Alt+V");
    StoreShortcut(settings::kCopyShortcutKey, "Ctrl+Alt+C");
    Start();
    EXPECT_EQ(Report().menu,
              (ui::ShortcutOutcome{"Ctrl+Alt+V", ui::ShortcutGrab::UsedByAnotherProgram}));
    // Uses count() because operator[] would add a missing action to the map instead of showing its
    // absence.
    EXPECT_EQ(desktop.heldShortcuts.count(ShortcutAction::CopyHighlighted), 1u);
    EXPECT_TRUE(Form().Loaded());
}

// The menu combination itself stays the same; the change that sets off the new attempt is to the
// copy shortcut. A combination that was not obtained is therefore retried at a store change even
// if its own value did not move.
TEST_F(ShortcutsTest, ACombinationHeldElsewhereIsTriedAgainAtTheNextStoreChange) {
    StoreEntriesWithFiles({"Alpha"});
    desktop.shortcutsHeldElsewhere = {"Ctrl+Alt+V"};
    StoreShortcut(settings::kMenuShortcutKey, "Ctrl+Alt+V");
    Start();
    desktop.shortcutsHeldElsewhere.clear();  // the other program let it go
    StoreShortcut(settings::kCopyShortcutKey, "Ctrl+Alt+C");
    StoreChangesElsewhere();
    EXPECT_EQ(Report().menu, (ui::ShortcutOutcome{"Ctrl+Alt+V", ui::ShortcutGrab::Taken}));
    EXPECT_EQ(desktop.heldShortcuts[ShortcutAction::OpenEntryMenu], "Ctrl+Alt+V");
}

// A new value replaces the held combination, and an empty one releases it and also empties the
// report. Both happen in the same running program.
TEST_F(ShortcutsTest, AChangeInTheStoreIsTakenUpWithoutARestart) {
    StoreEntriesWithFiles({"Alpha"});
    StoreShortcut(settings::kMenuShortcutKey, "Ctrl+Alt+V");
    Start();
    StoreShortcut(settings::kMenuShortcutKey, "Ctrl+Shift+F9");
    StoreChangesElsewhere();
    EXPECT_EQ(desktop.heldShortcuts[ShortcutAction::OpenEntryMenu], "Ctrl+Shift+F9");
    StoreShortcut(settings::kMenuShortcutKey, "");
    StoreChangesElsewhere();
    EXPECT_TRUE(desktop.heldShortcuts.empty());
    EXPECT_EQ(desktop.shortcutReport, "");
}

TEST_F(ShortcutsTest, AReportOfAnEarlierRunIsCleared) {
    // Left over from before Start(). With no shortcut stored there is no new outcome to write, so
    // the old text has to be wiped explicitly.
    desktop.shortcutReport = "MenuShortcut=Ctrl+Alt+V used\n";
    StoreEntriesWithFiles({"Alpha"});
    Start();
    EXPECT_EQ(desktop.shortcutReport, "");
}

// On this road the tray holds no combination and reports NotPossible, yet a press that arrives
// must still open the menu. The handling of a press must not depend on the combination having been
// taken.
TEST_F(ShortcutsTest, WhereTheDesktopBindsKeysTheTrayTakesNoneButAnswersTheCalls) {
    desktop.shortcutRoad = ui::ShortcutRoad::DesktopBinds;
    StoreEntriesWithFiles({"Alpha"});
    StoreShortcut(settings::kMenuShortcutKey, "Ctrl+Alt+V");
    Start();
    EXPECT_EQ(Report().menu, (ui::ShortcutOutcome{"Ctrl+Alt+V", ui::ShortcutGrab::NotPossible}));
    // Choices are indexes of menu items and are queued before the press, since the menu opens and
    // closes within it. Item 1 is "Alpha".
    desktop.popupChoices = {1};
    ASSERT_TRUE(desktop.PressShortcut(ShortcutAction::OpenEntryMenu));
    EXPECT_EQ(desktop.clipboard, "Alpha text");
}

// Start-up can only report Waiting here, because the answers come later and separately for each
// action. Each answer updates its own half of the report.
TEST_F(ShortcutsTest, WhereTheDesktopIsAskedItsLaterAnswersAreReported) {
    desktop.shortcutRoad = ui::ShortcutRoad::DesktopAsks;
    StoreEntriesWithFiles({"Alpha"});
    StoreShortcut(settings::kMenuShortcutKey, "Ctrl+Alt+V");
    StoreShortcut(settings::kCopyShortcutKey, "Ctrl+Alt+C");
    Start();
    EXPECT_EQ(Report().menu, (ui::ShortcutOutcome{"Ctrl+Alt+V", ui::ShortcutGrab::Waiting}));
    // TakenAs carries a third value: Ctrl+Alt+V was asked for, and Meta+V is what the desktop gave
    // in its place.
    const ui::ShortcutOutcome other{"Ctrl+Alt+V", ui::ShortcutGrab::TakenAs, "Meta+V"};
    const ui::ShortcutOutcome refused{"Ctrl+Alt+C", ui::ShortcutGrab::Refused};
    ASSERT_TRUE(desktop.AnswerShortcut(ShortcutAction::OpenEntryMenu, other));
    ASSERT_TRUE(desktop.AnswerShortcut(ShortcutAction::CopyHighlighted, refused));
    EXPECT_EQ(Report(), (ui::ShortcutReport{other, refused}));
}

// The answer names Ctrl+Alt+V, but the store now says Ctrl+Alt+B, so it belongs to a request that
// has been replaced. It is delivered but leaves the report at Waiting for the new combination.
// Without this comparison, the late answer would mark the new one as taken.
TEST_F(ShortcutsTest, AnAnswerForACombinationNoLongerStoredIsLeftOut) {
    desktop.shortcutRoad = ui::ShortcutRoad::DesktopAsks;
    StoreEntriesWithFiles({"Alpha"});
    StoreShortcut(settings::kMenuShortcutKey, "Ctrl+Alt+V");
    Start();
    StoreShortcut(settings::kMenuShortcutKey, "Ctrl+Alt+B");
    StoreChangesElsewhere();
    ASSERT_TRUE(desktop.AnswerShortcut(ShortcutAction::OpenEntryMenu,
                                       {"Ctrl+Alt+V", ui::ShortcutGrab::Taken}));
    EXPECT_EQ(Report().menu, (ui::ShortcutOutcome{"Ctrl+Alt+B", ui::ShortcutGrab::Waiting}));
}

// The desktop asks the user; asking again at every change of the store
// (the highlight is kept there) would ask the user again and again.
TEST_F(ShortcutsTest, TheDesktopIsAskedAgainOnlyWhenTheCombinationChanges) {
    desktop.shortcutRoad = ui::ShortcutRoad::DesktopAsks;
    StoreEntriesWithFiles({"Alpha"});
    StoreShortcut(settings::kMenuShortcutKey, "Ctrl+Alt+V");
    Start();
    ASSERT_TRUE(desktop.AnswerShortcut(ShortcutAction::OpenEntryMenu,
                                       {"Ctrl+Alt+V", ui::ShortcutGrab::Refused}));
    // A store change that has nothing to do with shortcuts. The count stays at the 1 from Start(),
    // although the last answer was a refusal; only the new combination below raises it to 2.
    ASSERT_TRUE(store.Save(settings::kHighlightSection, settings::kNumberKey, "0"));
    StoreChangesElsewhere();
    EXPECT_EQ(desktop.shortcutAsks[ShortcutAction::OpenEntryMenu], 1);
    StoreShortcut(settings::kMenuShortcutKey, "Ctrl+Alt+B");
    StoreChangesElsewhere();
    EXPECT_EQ(desktop.shortcutAsks[ShortcutAction::OpenEntryMenu], 2);
}

TEST_F(ShortcutsTest, TheMenuShortcutOpensTheEntryMenuAtThePointerWithoutThePause) {
    StoreEntriesWithFiles({"Alpha", "Beta"});
    // The stored highlight counts from 0 and menu items from 1, so "1" means Beta, which is
    // default item 2 and bullet position 1.
    ASSERT_TRUE(store.Save(settings::kHighlightSection, settings::kNumberKey, "1"));
    StoreShortcut(settings::kMenuShortcutKey, "Ctrl+Alt+V");
    desktop.cursor = ui::Point{300, 200};
    Start();
    desktop.popupChoices = {2};
    ASSERT_TRUE(desktop.PressShortcut(ShortcutAction::OpenEntryMenu));
    ASSERT_EQ(desktop.popups.size(), 1u);
    EXPECT_EQ(desktop.popups[0].menu, "mnuFile");
    EXPECT_EQ(desktop.popups[0].flags, ui::PopupFlags::RightButton | ui::PopupFlags::CenterAlign |
                                           ui::PopupFlags::ByKeyboard);
    EXPECT_EQ(desktop.popups[0].defaultItem, 2);
    EXPECT_EQ(desktop.popups[0].at, (ui::Point{300, 200}));
    // Opening by shortcut must not go through the pause, so no sleep may be recorded at all.
    EXPECT_TRUE(desktop.sleeps.empty());
    EXPECT_EQ(desktop.clipboard, "Beta text");
    EXPECT_EQ(BulletPositions(), std::vector<int>{1});
}

// The copy works without a popup but gives the same signs as a choice from the menu: one beep, and
// the bullet on the copied entry.
TEST_F(ShortcutsTest, TheCopyShortcutCopiesTheHighlightedEntryAsTheMenuWould) {
    StoreEntriesWithFiles({"Alpha", "Beta"});
    ASSERT_TRUE(store.Save(settings::kHighlightSection, settings::kNumberKey, "1"));
    StoreShortcut(settings::kCopyShortcutKey, "Ctrl+Alt+C");
    Start();
    ASSERT_TRUE(desktop.PressShortcut(ShortcutAction::CopyHighlighted));
    EXPECT_TRUE(desktop.popups.empty());
    EXPECT_EQ(desktop.clipboard, "Beta text");
    EXPECT_EQ(desktop.beeps, 1);
    EXPECT_EQ(BulletPositions(), std::vector<int>{1});
}

// The message is a plain C string compared up to its NUL, so constants handed over through data()
// must be NUL-terminated.
struct NoCopyCase {
    const char* highlight;
    const char* message;
};

class CopyShortcutFailureTest : public ShortcutsTest,
                                public testing::WithParamInterface<NoCopyCase> {};

TEST_P(CopyShortcutFailureTest, TellsWhyNothingWasCopied) {
    StoreEntries({{"Alpha", "/notes/missing.txt"}, {"Beta", "/notes/missing.txt"}});
    ASSERT_TRUE(
        store.Save(settings::kHighlightSection, settings::kNumberKey, GetParam().highlight));
    StoreShortcut(settings::kCopyShortcutKey, "Ctrl+Alt+C");
    Start();
    // Drops what start-up may have shown, so that the count below covers the shortcut alone.
    desktop.messages.clear();
    ASSERT_TRUE(desktop.PressShortcut(ShortcutAction::CopyHighlighted));
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, GetParam().message);
    EXPECT_EQ(desktop.clipboard, std::nullopt);
    EXPECT_EQ(desktop.beeps, 0);
}

// Empty means no highlight, and 5 lies beyond the two entries, so both give the same message. 0 is
// a proper entry, Alpha, whose file does not exist, and so gives the message about the path.
INSTANTIATE_TEST_SUITE_P(Cases, CopyShortcutFailureTest,
                         testing::Values(NoCopyCase{"", tray::kNoHighlightedEntry.data()},
                                         NoCopyCase{"5", tray::kNoHighlightedEntry.data()},
                                         NoCopyCase{"0", tray::kPathNotFound.data()}));

TEST_F(ShortcutsTest, APressWhileSetupRunsDoesNothing) {
    StoreEntriesWithFiles({"Alpha"});
    ASSERT_TRUE(store.Save(settings::kHighlightSection, settings::kNumberKey, "0"));
    StoreShortcut(settings::kMenuShortcutKey, "Ctrl+Alt+V");
    StoreShortcut(settings::kCopyShortcutKey, "Ctrl+Alt+C");
    desktop.AddFile(kSetupProgram);
    Start();
    // The presses arrive while the tray program is inside its wait for Setup. They are accepted,
    // hence true, but must neither open a second menu nor copy.
    desktop.whileProgramRuns = [this](const std::string&) {
        EXPECT_TRUE(desktop.PressShortcut(ShortcutAction::OpenEntryMenu));
        EXPECT_TRUE(desktop.PressShortcut(ShortcutAction::CopyHighlighted));
    };
    desktop.popupChoices = {0};  // "&Setup" from the command menu
    Callback(ui::kLeftButtonDown);
    ASSERT_EQ(desktop.programsStarted.size(), 1u);
    // The one popup is the command menu from which Setup was chosen.
    EXPECT_EQ(desktop.popups.size(), 1u);
    EXPECT_EQ(desktop.clipboard, std::nullopt);
}

}  // namespace
}  // namespace tray_testing
