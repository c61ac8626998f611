// Start-up and shutdown of the tray program, and the two routines that the
// commands share with them: RunAndWait and LoadMenuEntries.
#include "settings/readings.h"
#include "settings/store_layout.h"
#include "tray/form1.h"
#include "tray/path_text.h"
#include "tray/tray_texts.h"
#include "ui/file_lists.h"
#include "ui/message_box.h"
#include "ui/program_files.h"
#include "ui/units.h"

namespace tray {

void Form1::Load() {
    if (EndIfAnotherInstance()) {
        return;
    }
    CleanTempFolder();
    ReadStoreAtStart();
    if (!Loaded()) {
        return;
    }
    FinishEntryMenu();
    WatchStoreFolder();
    ShowTrayIcon();
    StartShortcuts();
}

// Without a guard the tray program still runs: it only reads the store, and
// a second copy costs no more than a second icon. The user is told once.
bool Form1::EndIfAnotherInstance() {
    if (!desktop_.AnotherInstanceRunning()) {
        if (const std::optional<std::string> place = desktop_.MissingInstanceGuard()) {
            ShowMessage(std::string(kUnguardedBefore) + *place + std::string(kUnguardedAfter),
                        ui::MessageStyle::Exclamation);
        }
        return false;
    }
    ShowMessage(kAlreadyRunning, ui::MessageStyle::CriticalSystemModal);
    Unload();
    return true;
}

// Deletes the deletable "*.tmp" files of the temporary folder. Linux has no
// drives: the folder that was current before is made current again instead.
// The folder is opened once; the test for files, the list and the deletes
// all go through that one open folder.
void Form1::CleanTempFolder() {
    ui::FileSystem& files = desktop_.Files();
    const std::optional<std::string> temp = files.TempFolder();
    if (!temp || temp->empty()) {
        return;
    }
    std::unique_ptr<ui::CleanableFolder> folder = files.OpenCleanableFolder(*temp);
    if (!folder || !folder->HasMatchingFile("*")) {
        return;
    }
    const std::string previous = files.CurrentFolder();
    if (!files.SetCurrentFolder(*temp)) {
        return;
    }
    File1.SetFolder(std::move(folder));
    DeleteListedFiles();
    // Held open no longer than the clean-up, so the program does not keep
    // the folder busy (on Windows: unrenamable) while it runs.
    File1.ReleaseFolder();
    files.SetCurrentFolder(previous);
}

// Last to first; a file that cannot be deleted is skipped. Each file is
// deleted by its name inside the listed folder, so nothing outside it can be
// hit. The whole list goes to the desktop at once, which may delete several
// files at a time.
void Form1::DeleteListedFiles() {
    File1.RemoveAllListed();
}

// The menu is built from the reading that the first-run test made, unless
// Setup ran meanwhile and may have changed the store.
void Form1::ReadStoreAtStart() {
    const settings::StoreSnapshot firstReading(store_);
    const bool setupStarted = RunSetupAtFirstRun(firstReading);
    if (!Loaded()) {
        return;
    }
    if (setupStarted) {
        LoadMenuEntries();
    } else {
        LoadMenuEntries(firstReading);
    }
}

bool Form1::RunSetupAtFirstRun(const settings::SettingsAccess& store) {
    if (settings::LeadingNumber16(store.Read(settings::kCountSection, settings::kNumberKey)) != 0) {
        return false;
    }
    const std::string setupProgram =
        ui::JoinPath(desktop_.Files().ProgramFolder(), ui::kSetupProgramName);
    if (!desktop_.Files().FileExists(setupProgram)) {
        ShowMessage(kRunSetupFirst, ui::MessageStyle::Information);
        Unload();
        return true;
    }
    RunAndWait(setupProgram);
    return true;
}

void Form1::ShowTrayIcon() {
    taskBar_.hwnd(*this);
    const std::uint32_t hIcon = Image1.Image();
    ++lIconCount;
    taskBar_.AddIcon(lIconCount, kIconTip, hIcon);
}

void Form1::Form1_Unload() {
    if (const std::optional<std::int16_t> total = ui::ToInt16(lIconCount)) {
        taskBar_.RemoveAllIcons(*total);
    }
    desktop_.EndProgram();
}

int Form1::RunAndWait(const std::string& command, int timeoutMilliseconds) {
    const std::optional<ui::ProcessId> process = desktop_.StartProgram(command);
    if (!process) {
        return ui::kWaitFailed;
    }
    setupRunning_ = true;
    const int result = desktop_.WaitForProgram(*process, timeoutMilliseconds);
    setupRunning_ = false;
    return result;
}

// Every name comes from one reading of the file, all in one pass over its
// sections: a rebuild costs one pass, whatever the count. A name read twice
// from it would read alike, so each is read once.
void Form1::LoadMenuEntries() {
    LoadMenuEntries(settings::StoreSnapshot(store_));
}

void Form1::LoadMenuEntries(const settings::StoreSnapshot& snapshot) {
    menuBuiltFrom_ = snapshot.Fingerprint();
    const int count =
        settings::WholeText16(snapshot.Read(settings::kCountSection, settings::kNumberKey));
    std::vector<std::string> names =
        snapshot.ReadNumbered(settings::kTextSectionPrefix, count, settings::kNameKey);
    for (int i = 1; i <= static_cast<int>(names.size()); ++i) {
        std::string& name = names[i - 1];
        if (name.empty()) {
            return;
        }
        mnuFile.CreateItem(i);
        ui::MenuItem& item = mnuFileArray(i);
        item.SetCaption(std::move(name));
        item.SetVisible(true);
    }
}

bool Form1::HasEntryItems() const {
    const std::vector<int> indexes = mnuFile.Indexes();
    return !indexes.empty() && indexes.back() >= 1;
}

void Form1::FinishEntryMenu() {
    mnuFileArray(0).SetVisible(false);
    mnuFileArray(kNoEntriesItem).SetVisible(!HasEntryItems());
}

}  // namespace tray
