// The command menu: Setup runs the configuration program and rebuilds the
// entry menu after it; Exit ends the tray program after a confirmation.
#include "settings/store_layout.h"
#include "tray/form1.h"
#include "tray/path_text.h"
#include "tray/tray_texts.h"
#include "ui/file_lists.h"
#include "ui/message_box.h"
#include "ui/program_files.h"

namespace tray {

void Form1::mnuLeftItem_Click(int index) {
    switch (index) {
        case kSetupItem:
            RunSetup();
            break;
        case kExitItem:
            AskToExit();
            break;
        default:
            break;
    }
}

void Form1::RunSetup() {
    std::string setupProgram = store_.Read(settings::kPathSection, settings::kSetupKey);
    if (setupProgram.empty() || !desktop_.Files().FileExists(setupProgram)) {
        setupProgram = ui::JoinPath(desktop_.Files().ProgramFolder(), ui::kSetupProgramName);
    }
    if (!desktop_.Files().FileExists(setupProgram)) {
        ShowMessage(kSetupNotFound, ui::MessageStyle::Exclamation);
        return;
    }
    RunAndWait(setupProgram);
    RebuildEntryMenu();
}

void Form1::AskToExit() {
    if (ShowMessage(kExitQuestion, ui::MessageStyle::QuestionYesNo) == ui::MessageAnswer::Yes) {
        Unload();
    }
}

}  // namespace tray
