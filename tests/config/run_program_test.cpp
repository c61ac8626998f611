// The configuration program from start to end.
#include "config/config_program.h"
#include "tests/config/config_fixture.h"
#include "ui/program_files.h"

namespace config_testing {
namespace {

using RunProgram = ConfigTest;

TEST_F(RunProgram, ShowsTheMainWindowUntilItClosesAndRecordsThePath) {
    StoreNames({"Alpha"});
    std::vector<std::string> listed;
    // Runs while the main window is open inside RunConfigProgram, so it must be queued before that
    // call. The names are copied out because the form is not at hand once the program has
    // returned.
    desktop.modalActions.push_back([&](ui::Window& window) {
        // The cast holds only if the first modal window is the main one; the check for "Form4"
        // comes after the run.
        auto& form = static_cast<config::Form4&>(window);
        for (int i = 0; i < form.List1.ListCount(); ++i) {
            listed.push_back(form.List1.List(i));
        }
        form.Command5.Press();
        form.Command3.Press();
    });

    EXPECT_EQ(config::RunConfigProgram(desktop, store), 0);

    EXPECT_EQ(desktop.modalWindows, (std::vector<std::string>{"Form4"}));
    EXPECT_EQ(listed, (std::vector<std::string>{"Alpha"}));
    EXPECT_EQ(store.Read(settings::kPathSection, settings::kSetupKey),
              InProgramFolder(ui::kSetupProgramName));
    EXPECT_EQ(store.Read(settings::kOptionsSection, settings::kSoundKey), "No Audio Verification");
    EXPECT_EQ(desktop.forwardRequests, 0);
}

TEST_F(RunProgram, ASecondStartBringsTheOpenWindowForwardAndEnds) {
    StoreNames({"Alpha"});
    desktop.anotherInstance = true;
    const std::string before = StoreBytes();

    EXPECT_EQ(config::RunConfigProgram(desktop, store), 0);

    EXPECT_EQ(desktop.forwardRequests, 1);
    EXPECT_TRUE(desktop.modalWindows.empty());
    // Unchanged bytes also show that the second start does not record the setup path.
    EXPECT_EQ(StoreBytes(), before);
}

// Without a guard two Setup windows could work on two views of the same
// entries: Setup says where the guard failed and does not open.
TEST_F(RunProgram, WithoutAGuardSaysSoAndDoesNotOpen) {
    StoreNames({"Alpha"});
    desktop.missingInstanceGuard = "/home/u/.local/state/clipmaven/mavconf-host.lock";
    const std::string before = StoreBytes();

    EXPECT_EQ(config::RunConfigProgram(desktop, store), 0);

    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_NE(desktop.messages[0].text.find(
                  "its lock file /home/u/.local/state/clipmaven/mavconf-host.lock cannot be made"),
              std::string::npos);
    EXPECT_EQ(desktop.messages[0].title, "Clipmaven Setup");
    EXPECT_EQ(desktop.messages[0].style, ui::MessageStyle::Exclamation);
    EXPECT_TRUE(desktop.modalWindows.empty());
    EXPECT_EQ(StoreBytes(), before);
}

}  // namespace
}  // namespace config_testing
