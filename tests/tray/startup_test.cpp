/*
 * Checks start-up and shutdown of the tray program: the check for a second instance, the clean-up
 * of temporary files, the first run of the configuration program, the tray icon, and its removal
 * at the end. The order matters: a second instance stops before anything is touched, the clean-up
 * comes before the first-run message, and the icon is added only once the configuration program
 * has finished. Most tests use Start() and look at the form, while those that need the exit code
 * or the event loop call RunTrayProgram(). What the program did is read from the records of the
 * fake desktop.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "tests/support/case_names.h"
#include "tests/tray/tray_fixture.h"
#include "tray/tray_program.h"
#include "ui/message_box.h"

namespace tray_testing {
namespace {

using StartupTest = TrayTest;
using testsupport::NativePath;

TEST_F(StartupTest, HiddenHostWindowLooksAsDesigned) {
    StoreEntriesWithFiles({"Alpha"});
    tray::Form1& form = Start();

    EXPECT_EQ(form.Name(), "Form1");
    EXPECT_EQ(form.Caption(), "Form1");
    EXPECT_EQ(form.Place(), (ui::Geometry{4710, 2505, 1680, 750}));
    EXPECT_EQ(form.Frame(), ui::FrameStyle::FixedDialogNoControlBox);
    EXPECT_FALSE(form.ShowInTaskbar());
    EXPECT_EQ(form.Icon(), ui::kAppIcon);
    EXPECT_EQ(form.Image1.Image(), ui::kAppIcon);
    EXPECT_EQ(form.File1.Pattern(), "*.tmp");
    EXPECT_EQ(form.mnuFile.Caption(), "File");
    EXPECT_EQ(form.mnuFileArray(0).Caption(), "-");
    EXPECT_FALSE(form.mnuFileArray(0).Visible());
    EXPECT_EQ(form.mnuLeftItem(0).Caption(), "&Setup");
    EXPECT_EQ(form.mnuLeftItem(1).Caption(), "-");
    EXPECT_EQ(form.mnuLeftItem(2).Caption(), "E&xit");
    // Compared by address, so these must be the form's own two menu objects in this order.
    EXPECT_EQ(form.Menus(), (std::vector<ui::Menu*>{&form.mnuFile, &form.mnuLeft}));
}

// Fixes the normal start that other tests count from: exactly one notify call, with no message and
// no program started. Later calls in this file therefore begin at index 1.
TEST_F(StartupTest, AddsTheIconWithIdOneAndTheTip) {
    StoreEntriesWithFiles({"Alpha"});
    tray::Form1& form = Start();

    ASSERT_EQ(desktop.notifyCalls.size(), 1u);
    const auto& call = desktop.notifyCalls[0];
    EXPECT_EQ(call.message, ui::kNimAdd);
    EXPECT_EQ(call.record.uID, 1u);
    EXPECT_EQ(call.record.hWnd, form.Handle());
    EXPECT_EQ(call.record.hIcon, ui::kAppIcon);
    EXPECT_EQ(call.record.Tip(), "Clipmaven");
    EXPECT_EQ(form.IconCount(), 1);
    EXPECT_TRUE(form.Loaded());
    EXPECT_FALSE(desktop.ended);
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_TRUE(desktop.programsStarted.empty());
}

TEST_F(StartupTest, SecondInstanceOnlyShowsItsMessageAndEnds) {
    StoreEntriesWithFiles({"Alpha"});
    desktop.anotherInstance = true;
    // Gives the clean-up something to delete, so that an empty list of removed files proves the
    // instance check came first.
    desktop.AddFile("/tmp/a.tmp");

    EXPECT_EQ(tray::RunTrayProgram(desktop, store), 0);

    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "Clipmaven is already running!");
    EXPECT_EQ(desktop.messages[0].style, ui::MessageStyle::CriticalSystemModal);
    EXPECT_EQ(desktop.messages[0].title, "Clipmaven");
    EXPECT_TRUE(desktop.ended);
    EXPECT_TRUE(desktop.notifyCalls.empty());
    EXPECT_TRUE(desktop.currentFolderChanges.empty());
    EXPECT_TRUE(desktop.removedFiles.empty());
    EXPECT_TRUE(desktop.programsStarted.empty());
    EXPECT_EQ(desktop.eventLoopRuns, 0);
}

// The tray program only reads the store: without a guard it runs, having
// told the user once.
TEST_F(StartupTest, WithoutAGuardSaysSoOnceAndRuns) {
    StoreEntriesWithFiles({"Alpha"});
    desktop.missingInstanceGuard = "/home/u/.local/state/clipmaven/mavtray-host.lock";
    Start();

    ASSERT_EQ(desktop.messages.size(), 1u);
    // Only the part with the path is compared, so the wording around it can change without
    // breaking the test.
    EXPECT_NE(desktop.messages[0].text.find(
                  "its lock file /home/u/.local/state/clipmaven/mavtray-host.lock cannot be made"),
              std::string::npos);
    EXPECT_EQ(desktop.messages[0].title, "Clipmaven");
    EXPECT_EQ(desktop.messages[0].style, ui::MessageStyle::Exclamation);
    EXPECT_FALSE(desktop.ended);
    // The missing guard costs a message but not the icon; start-up goes on as usual.
    ASSERT_EQ(desktop.notifyCalls.size(), 1u);
    EXPECT_EQ(desktop.notifyCalls[0].message, ui::kNimAdd);
}

TEST_F(StartupTest, FirstRunWaitsForTheConfigurationProgramBeforeTheIcon) {
    desktop.AddFile(kSetupProgram);
    // 99 cannot be mistaken for the expected 0, so the test also fails if the hook does not run.
    std::size_t notifyCallsDuringSetup = 99;
    desktop.whileProgramRuns = [&](const std::string&) {
        notifyCallsDuringSetup = desktop.notifyCalls.size();
        // Stored during the wait, so "Added" can only show up if the entries are loaded after the
        // program has ended.
        StoreEntries(store, {{"Added", "/notes/added.txt"}});
    };
    tray::Form1& form = Start();

    EXPECT_EQ(desktop.programsStarted, std::vector<std::string>{kSetupProgram});
    ASSERT_EQ(desktop.waits.size(), 1u);
    EXPECT_EQ(desktop.waits[0].second, ui::kInfinite);
    EXPECT_EQ(notifyCallsDuringSetup, 0u);
    EXPECT_EQ(desktop.notifyCalls.size(), 1u);
    EXPECT_EQ(VisibleEntryCaptions(), std::vector<std::string>{"Added"});
    EXPECT_TRUE(form.Loaded());
}

TEST_F(StartupTest, FirstRunInTheRootFolderJoinsWithOneSlash) {
    // The folder already ends in a separator. Joining it to the name with another one would give
    // two, and the path would no longer equal the file added here.
    desktop.programFolder = NativePath("/");
    const std::string setup = NativePath("/") + std::string(ui::kSetupProgramName);
    desktop.AddFile(setup);
    Start();

    EXPECT_EQ(desktop.programsStarted, std::vector<std::string>{setup});
}

// A stored path to an existing program is no help here: the first run looks only beside the tray
// program. The Setup command, in contrast, prefers the stored path. The path alone does not make
// the store count as set up either.
TEST_F(StartupTest, FirstRunIgnoresTheStoredSetupPath) {
    desktop.AddFile("/home/ann/mavconf");
    ASSERT_TRUE(store.Save(settings::kPathSection, settings::kSetupKey, "/home/ann/mavconf"));
    Start();

    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "You must run the Clipmaven Setup program first.");
    EXPECT_TRUE(desktop.programsStarted.empty());
}

TEST_F(StartupTest, FirstRunWithoutTheConfigurationProgramEndsAfterTheCleanUp) {
    desktop.AddFile(NativePath("/tmp/a.tmp"));
    std::vector<std::string> removedWhenShown;
    // Copies the list of removed files at the moment the message appears. Looking at it after the
    // run could not tell whether the clean-up came before or after the message.
    desktop.onMessage = [&](const fake::FakeDesktop::Message&) {
        removedWhenShown = desktop.removedFiles;
    };
    const int result = tray::RunTrayProgram(desktop, store);

    EXPECT_EQ(result, 0);
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "You must run the Clipmaven Setup program first.");
    EXPECT_EQ(desktop.messages[0].style, ui::MessageStyle::Information);
    EXPECT_EQ(desktop.messages[0].title, "Clipmaven");
    EXPECT_EQ(removedWhenShown, std::vector<std::string>{NativePath("/tmp/a.tmp")});
    EXPECT_TRUE(desktop.notifyCalls.empty());
    EXPECT_TRUE(desktop.programsStarted.empty());
    EXPECT_TRUE(desktop.ended);
    // The program ends without entering the event loop, and still returns 0.
    EXPECT_EQ(desktop.eventLoopRuns, 0);
}

// A program that is present but fails to start is handled more mildly than a missing one: there is
// no wait, the icon is added and the form stays loaded.
TEST_F(StartupTest, ConfigurationProgramThatCannotStartLetsTheStartUpGoOn) {
    desktop.AddFile(kSetupProgram);
    desktop.unstartable.push_back(kSetupProgram);
    tray::Form1& form = Start();

    EXPECT_TRUE(desktop.waits.empty());
    EXPECT_EQ(desktop.notifyCalls.size(), 1u);
    EXPECT_TRUE(form.Loaded());
}

// Two readings of the same count differ. "3x" is enough to show that the store was set up, so
// there is no first run, but it is no whole number for the menu, which shows the notice. No
// configuration program exists here, so a first run would have shown its message.
TEST_F(StartupTest, CountWithTrailingTextIsNoFirstRunButGivesNoEntries) {
    StoreEntriesWithFiles({"A", "B", "C"});
    ASSERT_TRUE(store.Save(settings::kCountSection, settings::kNumberKey, "3x"));
    Start();

    EXPECT_TRUE(desktop.programsStarted.empty());
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(desktop.notifyCalls.size(), 1u);
    EXPECT_EQ(VisibleEntryCaptions(),
              std::vector<std::string>{"(No entries \u2014 choose Setup to add some)"});
}

// The list holds a, b, e and g: c.txt does not match the pattern, .d.tmp is hidden, f.tmp is a
// folder and h.tmp lies in a subfolder. The request goes backwards as g, e, b, a. g is in use and
// b is read-only, so only e and a are removed, in that order. A file that cannot be deleted does
// not stop the ones after it.
TEST_F(StartupTest, CleanUpDeletesOnlyTheDeletableTmpFilesLastFirst) {
    StoreEntriesWithFiles({"Alpha"});
    desktop.AddFolder(NativePath("/home/ann"));
    // Set to a folder other than the temporary one, so that the way back after the clean-up can be
    // seen.
    desktop.currentFolder = NativePath("/home/ann");
    desktop.AddFile(NativePath("/tmp/a.tmp"));
    desktop.AddFile(NativePath("/tmp/b.tmp"), {.kind = fake::FakeDesktop::FileKind::Regular,
                                               .bytes = {},
                                               .readable = true,
                                               .readOnly = true,
                                               .inUse = false});
    desktop.AddFile(NativePath("/tmp/c.txt"));
    desktop.AddFile(NativePath("/tmp/.d.tmp"));
    desktop.AddFile(NativePath("/tmp/e.tmp"));
    desktop.AddFolder(NativePath("/tmp/f.tmp"));
    desktop.AddFile(NativePath("/tmp/g.tmp"), {.kind = fake::FakeDesktop::FileKind::Regular,
                                               .bytes = {},
                                               .readable = true,
                                               .readOnly = false,
                                               .inUse = true});
    desktop.AddFile(NativePath("/tmp/sub/h.tmp"));
    tray::Form1& form = Start();

    EXPECT_EQ(desktop.removedFiles,
              (std::vector<std::string>{NativePath("/tmp/e.tmp"), NativePath("/tmp/a.tmp")}));
    // The whole list in one request, from the last listed to the first.
    EXPECT_EQ(desktop.removalBatches,
              (std::vector<std::vector<std::string>>{{"g.tmp", "e.tmp", "b.tmp", "a.tmp"}}));
    for (const char* kept : {"/tmp/b.tmp", "/tmp/c.txt", "/tmp/.d.tmp", "/tmp/f.tmp", "/tmp/g.tmp",
                             "/tmp/sub/h.tmp"}) {
        EXPECT_TRUE(desktop.files.count(NativePath(kept))) << kept;
    }
    EXPECT_EQ(form.File1.Path(), NativePath("/tmp/"));
    EXPECT_EQ(desktop.foldersOpenedForCleaning, std::vector<std::string>{NativePath("/tmp/")});
    // The folder opened for cleaning has to be released again; a count above 0 would mean that it
    // is still held.
    EXPECT_EQ(desktop.cleanableFoldersHeld, 0);
    // Two changes in all: into the temporary folder, then back to where the program was. Leaving
    // out the second would keep the process in the temporary folder.
    EXPECT_EQ(desktop.currentFolderChanges,
              (std::vector<std::string>{NativePath("/tmp/"), NativePath("/home/ann")}));
    EXPECT_EQ(desktop.currentFolder, NativePath("/home/ann"));
}

// nullopt means that the desktop names no temporary folder, whereas the empty text is an answer
// with nothing in it. Both must skip the clean-up.
struct NoCleanUp {
    const char* what;
    std::optional<std::string> tempFolder;
};

// The cases of the tables here print as their `what` text.
using testsupport::PrintTo;

class StartupNoCleanUpTest : public TrayTest, public ::testing::WithParamInterface<NoCleanUp> {};

TEST_P(StartupNoCleanUpTest, LeavesTheCurrentFolderAlone) {
    StoreEntriesWithFiles({"Alpha"});
    desktop.tempFolder = GetParam().tempFolder;
    // Only a folder that is given can be converted to the native form; dereferencing the empty
    // optional would be undefined.
    if (desktop.tempFolder) {
        desktop.tempFolder = NativePath(*desktop.tempFolder);
    }
    // The scratch folder holds just a folder and a hidden file, neither of which is listed, so
    // there is nothing to delete and no reason to change the current folder. The file under
    // /elsewhere would show up as removed if the clean-up went to a wrong place.
    desktop.AddFolder(NativePath("/scratch/f.tmp"));
    desktop.AddFile(NativePath("/scratch/.hidden.tmp"));
    desktop.AddFile(NativePath("/elsewhere/a.tmp"));
    Start();

    EXPECT_TRUE(desktop.currentFolderChanges.empty());
    EXPECT_TRUE(desktop.removedFiles.empty());
    EXPECT_EQ(desktop.notifyCalls.size(), 1u);
}

// A folder the desktop will not clean (another user's, or a link) is left
// as it is, its files too.
TEST_F(StartupTest, FolderThatMayNotBeCleanedIsLeftAlone) {
    StoreEntriesWithFiles({"Alpha"});
    desktop.AddFile(NativePath("/tmp/a.tmp"));
    // The file inside would normally be deleted. The refusal has to take effect before the current
    // folder is changed, and start-up goes on to add the icon.
    desktop.uncleanableFolders.push_back(NativePath("/tmp/"));
    Start();

    EXPECT_TRUE(desktop.removedFiles.empty());
    EXPECT_TRUE(desktop.currentFolderChanges.empty());
    EXPECT_EQ(desktop.notifyCalls.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Folders, StartupNoCleanUpTest,
                         ::testing::Values(NoCleanUp{"none", std::nullopt},
                                           NoCleanUp{"empty_text", std::string()},
                                           NoCleanUp{"missing", std::string("/missing/")},
                                           NoCleanUp{"no_files", std::string("/scratch/")}),
                         testsupport::NameFromWhat{});

TEST_F(StartupTest, ClosingTheWindowRemovesTheIconAndEnds) {
    StoreEntriesWithFiles({"Alpha"});
    tray::Form1& form = Start();
    form.UserCloses();

    ASSERT_EQ(desktop.notifyCalls.size(), 2u);
    EXPECT_EQ(desktop.notifyCalls[1].message, ui::kNimDelete);
    EXPECT_EQ(desktop.notifyCalls[1].record.uID, 1u);
    // Same window and id as in the add, since the icon is identified by the two together.
    EXPECT_EQ(desktop.notifyCalls[1].record.hWnd, form.Handle());
    EXPECT_TRUE(desktop.ended);
}

// Covers the whole run in one call. The event loop returns once, and the delete has to follow the
// add, so the icon does not outlast the program.
TEST_F(StartupTest, ProgramRunsTheEventLoopAndTakesTheIconAwayAfterIt) {
    StoreEntriesWithFiles({"Alpha"});

    EXPECT_EQ(tray::RunTrayProgram(desktop, store), 0);

    EXPECT_EQ(desktop.eventLoopRuns, 1);
    ASSERT_EQ(desktop.notifyCalls.size(), 2u);
    EXPECT_EQ(desktop.notifyCalls[0].message, ui::kNimAdd);
    EXPECT_EQ(desktop.notifyCalls[1].message, ui::kNimDelete);
    EXPECT_TRUE(desktop.ended);
}

TEST_F(StartupTest, RunAndWaitReportsAFailedStartAndPassesTheTimeOut) {
    StoreEntriesWithFiles({"Alpha"});
    tray::Form1& form = Start();
    desktop.unstartable.push_back("/bin/missing");
    // The wait is set to time out, so the kWaitFailed below cannot come from a wait; it must stem
    // from the failed start.
    desktop.waitResult = ui::kWaitTimeout;

    EXPECT_EQ(form.RunAndWait("/bin/missing"), ui::kWaitFailed);
    EXPECT_EQ(form.RunAndWait("/bin/slow", 250), ui::kWaitTimeout);
    // Only /bin/slow was waited for. The failed start returns at once, and 250 is handed on
    // unchanged in place of the endless wait that Setup uses.
    ASSERT_EQ(desktop.waits.size(), 1u);
    EXPECT_EQ(desktop.waits[0].second, 250);
}

}  // namespace
}  // namespace tray_testing
