/*
 * Checks the commands of the menu that a left click opens: Setup, a separator and Exit. Setup
 * picks a program, waits for it to finish and then rebuilds the entry menu from the store; Exit
 * asks first and on Yes removes the icon and ends. The tests call Start() to load the form, then
 * choose a command by its index on the fake desktop. The whileProgramRuns hook writes to the store
 * in the middle of the wait, as the configuration program would.
 */
#include <gtest/gtest.h>

#include "tests/support/case_names.h"
#include "tests/tray/tray_fixture.h"
#include "ui/message_box.h"
#include "ui/notify_icon_data.h"

namespace tray_testing {
namespace {

class SetupTest : public TrayTest {
protected:
    // Chooses "&Setup" from the command menu (left button, the stored default).
    void ChooseSetup() { ChooseFromMenu(ui::kLeftButtonDown, 0); }
    // Index 2, because the separator between the two commands takes index 1.
    void ChooseExit() { ChooseFromMenu(ui::kLeftButtonDown, 2); }
};

TEST_F(SetupTest, RunsTheStoredProgramWhateverItsName) {
    StoreEntriesWithFiles({"Alpha"});
    // The usual program exists too, so the run of my-setup shows that a stored path takes
    // precedence over it.
    desktop.AddFile(kSetupProgram);
    desktop.AddFile("/home/ann/bin/my-setup");
    ASSERT_TRUE(store.Save(settings::kPathSection, settings::kSetupKey, "/home/ann/bin/my-setup"));
    Start();
    ChooseSetup();

    EXPECT_EQ(desktop.programsStarted, std::vector<std::string>{"/home/ann/bin/my-setup"});
    ASSERT_EQ(desktop.waits.size(), 1u);
    EXPECT_EQ(desktop.waits[0].second, ui::kInfinite);
    EXPECT_TRUE(desktop.messages.empty());
}

// nullopt means that the key is not written at all, which is a different state from a key stored
// with empty text. Both have to lead to the same program.
class SetupFallbackTest : public SetupTest,
                          public ::testing::WithParamInterface<std::optional<std::string>> {};

TEST_P(SetupFallbackTest, RunsTheProgramBesideTheTrayProgram) {
    StoreEntriesWithFiles({"Alpha"});
    desktop.AddFile(kSetupProgram);
    // Makes the stored path "/home/ann/bin" one that exists but is a folder, so a mere check for
    // existence would accept it.
    desktop.AddFolder("/home/ann/bin");
    if (GetParam()) {
        ASSERT_TRUE(store.Save(settings::kPathSection, settings::kSetupKey, *GetParam()));
    }
    Start();
    ChooseSetup();

    EXPECT_EQ(desktop.programsStarted, std::vector<std::string>{kSetupProgram});
}

INSTANTIATE_TEST_SUITE_P(StoredPaths, SetupFallbackTest,
                         ::testing::Values(std::nullopt, std::string(),
                                           std::string("/home/ann/bin/deleted-setup"),
                                           std::string("/home/ann/bin")),
                         [](const auto& caseInfo) {
                             return testsupport::OptionalName(caseInfo.param);
                         });

TEST_F(SetupTest, WithoutAnyConfigurationProgramOnlyReports) {
    StoreEntriesWithFiles({"Alpha", "Beta"});
    ASSERT_TRUE(
        store.Save(settings::kPathSection, settings::kSetupKey, "/home/ann/bin/deleted-setup"));
    Start();
    // Sets a bullet first. It is still there at the end, which shows that the menu is not rebuilt
    // when no program is found; a rebuild clears the bullets. Entries are chosen by index from 1,
    // while bullet positions count from 0, so entry 2 is position 1.
    ChooseEntry(2);
    ChooseSetup();

    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "Cannot find the Clipmaven Setup program");
    EXPECT_EQ(desktop.messages[0].style, ui::MessageStyle::Exclamation);
    EXPECT_EQ(desktop.messages[0].title, "Clipmaven");
    EXPECT_TRUE(desktop.programsStarted.empty());
    EXPECT_EQ(VisibleEntryCaptions(), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(BulletPositions(), std::vector<int>{1});
}

// Beta has the bullet at position 0 before Setup and stands at position 1 afterwards. The rebuild
// drops the bullet; it neither follows Beta nor stays at the old position, where Alpha now is.
TEST_F(SetupTest, RebuildsTheEntriesThatTheConfigurationProgramStored) {
    StoreEntriesWithFiles({"Beta"});
    desktop.AddFile(kSetupProgram);
    desktop.whileProgramRuns = [&](const std::string&) {
        StoreEntries(store, {{"Alpha", "/notes/Alpha.txt"},
                             {"Beta", "/notes/Beta.txt"},
                             {"Gamma", "/notes/Gamma.txt"}});
    };
    tray::Form1& form = Start();
    ChooseEntry(1);
    ASSERT_EQ(BulletPositions(), std::vector<int>{0});
    // Starts above any count this menu can reach, so that the first change reported replaces it.
    std::size_t fewestVisible = 99;
    // Samples the menu at each change, not just at the end, to catch a moment in the middle of the
    // rebuild when no item is visible.
    form.mnuFile.SetChangeListener(
        [&] { fewestVisible = std::min(fewestVisible, form.mnuFile.VisibleIndexes().size()); });
    ChooseSetup();

    EXPECT_EQ(VisibleEntryCaptions(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(form.mnuFile.VisibleIndexes(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(BulletPositions().empty());
    // The placeholder has to be hidden again at the end, whatever the rebuild did with it on the
    // way.
    EXPECT_FALSE(form.mnuFileArray(0).Visible());
    EXPECT_GE(fewestVisible, 1u);
}

class SetupStaleCountTest : public SetupTest, public ::testing::WithParamInterface<const char*> {};

// The configuration program ran on its own while the tray program ran: the
// stored count no longer matches the menu's items.
TEST_P(SetupStaleCountTest, RemovesEveryOldItem) {
    // Four items stand in the menu while the stored count says 1, 9 or nothing usable. Removal
    // therefore has to go by the items themselves: going by a count of 1 would leave three old
    // ones behind.
    StoreEntriesWithFiles({"A", "B", "C", "D"});
    desktop.AddFile(kSetupProgram);
    tray::Form1& form = Start();
    ASSERT_TRUE(store.Save(settings::kCountSection, settings::kNumberKey, GetParam()));
    desktop.whileProgramRuns = [&](const std::string&) {
        StoreEntries(store, {{"New", "/notes/A.txt"}});
    };
    ChooseSetup();

    EXPECT_EQ(VisibleEntryCaptions(), std::vector<std::string>{"New"});
    // Indexes() lists hidden items too, so this shows that the old items were removed and not
    // merely hidden.
    EXPECT_EQ(form.mnuFile.Indexes(), (std::vector<int>{tray::Form1::kNoEntriesItem, 0, 1}));
}

INSTANTIATE_TEST_SUITE_P(OldCounts, SetupStaleCountTest, ::testing::Values("1", "abc", "", "9"),
                         [](const auto& caseInfo) {
                             return testsupport::SpelledName(caseInfo.param);
                         });

TEST_F(SetupTest, AllEntriesRemovedLeavesTheNotice) {
    StoreEntriesWithFiles({"A", "B"});
    desktop.AddFile(kSetupProgram);
    desktop.whileProgramRuns = [&](const std::string&) {
        // Only the count changes; the names of A and B stay in the store, and the count alone has
        // to keep them out of the menu. A failed ASSERT here leaves the lambda, not the test.
        ASSERT_TRUE(store.Save(settings::kCountSection, settings::kNumberKey, "0"));
    };
    tray::Form1& form = Start();
    ChooseSetup();

    EXPECT_EQ(VisibleEntryCaptions(),
              std::vector<std::string>{"(No entries \u2014 choose Setup to add some)"});
    EXPECT_FALSE(form.mnuFileArray(tray::Form1::kNoEntriesItem).Enabled());
    EXPECT_FALSE(form.mnuFileArray(0).Visible());
}

TEST_F(SetupTest, FirstEntriesReplaceTheNotice) {
    desktop.AddFile(kSetupProgram);
    tray::Form1& form = Start();
    // Set after Start() on purpose. The empty store makes start-up run the configuration program
    // once by itself, and with the hook in place "First" would already be stored before Setup is
    // chosen.
    desktop.whileProgramRuns = [&](const std::string&) {
        StoreEntries(store, {{"First", "/notes/first.txt"}});
    };
    ChooseSetup();

    EXPECT_EQ(VisibleEntryCaptions(), std::vector<std::string>{"First"});
    EXPECT_EQ(form.mnuFile.IndexAtPosition(0), 1);
}

// The file exists but will not start, so there is nothing to wait for. The rebuild still follows,
// unlike the case where no program is found.
TEST_F(SetupTest, ProgramThatCannotStartStillRebuilds) {
    StoreEntriesWithFiles({"A"});
    desktop.AddFile(kSetupProgram);
    desktop.unstartable.push_back(kSetupProgram);
    Start();
    // Changed behind the running program's back, so that B can only appear through a rebuild.
    StoreEntries({{"A", "/notes/A.txt"}, {"B", "/notes/B.txt"}});
    ChooseSetup();

    EXPECT_TRUE(desktop.waits.empty());
    EXPECT_EQ(VisibleEntryCaptions(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(SetupTest, ExitAnsweredYesRemovesTheIconAndEnds) {
    StoreEntriesWithFiles({"A"});
    tray::Form1& form = Start();
    // The answer is queued before the command, because the question is asked and answered within
    // ChooseExit().
    desktop.messageAnswers.push_back(ui::MessageAnswer::Yes);
    ChooseExit();

    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "Exit Clipmaven?");
    EXPECT_EQ(desktop.messages[0].style, ui::MessageStyle::QuestionYesNo);
    EXPECT_EQ(desktop.messages[0].title, "Clipmaven");
    // The first call is the add made by Start(). The delete must name the same window and id as
    // that add, since the system finds a notification icon by this pair.
    ASSERT_EQ(desktop.notifyCalls.size(), 2u);
    EXPECT_EQ(desktop.notifyCalls[1].message, ui::kNimDelete);
    EXPECT_EQ(desktop.notifyCalls[1].record.uID, 1u);
    EXPECT_EQ(desktop.notifyCalls[1].record.hWnd, form.Handle());
    EXPECT_TRUE(desktop.ended);
    EXPECT_FALSE(form.Loaded());
}

TEST_F(SetupTest, ExitAnsweredNoChangesNothing) {
    StoreEntriesWithFiles({"A"});
    tray::Form1& form = Start();
    desktop.messageAnswers.push_back(ui::MessageAnswer::No);
    ChooseExit();

    EXPECT_EQ(desktop.messages.size(), 1u);
    // This one call is the add from Start(), so no delete was sent.
    EXPECT_EQ(desktop.notifyCalls.size(), 1u);
    EXPECT_FALSE(desktop.ended);
    EXPECT_TRUE(form.Loaded());
}

TEST_F(SetupTest, SeparatorDoesNothing) {
    StoreEntriesWithFiles({"A"});
    // The program is there to be run, so an empty list of started programs means that the
    // separator really chose nothing.
    desktop.AddFile(kSetupProgram);
    Start();
    ChooseFromMenu(ui::kLeftButtonDown, 1);

    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_TRUE(desktop.programsStarted.empty());
}

}  // namespace
}  // namespace tray_testing
