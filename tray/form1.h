#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "settings/settings_store.h"
#include "settings/store_snapshot.h"
#include "tray/pattern_file_list.h"
#include "tray/task_bar.h"
#include "ui/desktop.h"
#include "ui/menu.h"
#include "ui/simple_controls.h"
#include "ui/window.h"

namespace tray {

// The tray program's hidden host window. It is never shown: it owns the tray
// icon, receives the icon's mouse events as mouse moves and carries the two
// popup menus, the entry menu mnuFile and the command menu mnuLeft.
//
// mnuFileArray(0) is a hidden separator that keeps the entry menu from ever
// being without a visible item while its entries are rebuilt; element k
// (k >= 1) shows menu entry k. While no entry exists, a disabled notice
// (element kNoEntriesItem, below the placeholder) explains the empty menu.
class Form1 final : public ui::Window {
public:
    static constexpr int kNoEntriesItem = -1;

    Form1(ui::Desktop& desktop, settings::SettingsStore& store);

    // The start-up: ends a second instance, cleans the temporary folder,
    // runs the configuration program at a first run, builds the entry menu
    // and adds the tray icon. Whenever it unloads the window it returns at once.
    void Load();

    // Starts a program by its path and waits for its end; kWaitFailed when it
    // cannot be started.
    int RunAndWait(const std::string& command, int timeoutMilliseconds = ui::kInfinite);
    // Creates and shows one entry item per stored menu entry, in stored order,
    // from one reading of the store.
    void LoadMenuEntries();
    // The same from a reading already made.
    void LoadMenuEntries(const settings::StoreSnapshot& snapshot);
    // Builds the entry menu afresh when the store no longer holds what the
    // menu was built from (another program or the user changed it).
    void RebuildIfStoreChanged();
    // Reads a file into the entry text; true after a complete read. A failed
    // read is reported to the user and leaves the entry text as it was.
    bool LoadEntryText(const std::string& path);

    ui::MenuItem& mnuFileArray(int index) { return mnuFile.Item(index); }
    ui::MenuItem& mnuLeftItem(int index) { return mnuLeft.Item(index); }

    std::int32_t IconCount() const { return lIconCount; }
    const CTaskBar& TaskBar() const { return taskBar_; }
    // The text of the last complete read; the clipboard shares it.
    const std::string& EntryText() const { return *entryText_; }
    const ui::SharedText& SharedEntryText() const { return entryText_; }

    PatternFileList File1;  // the temporary folder's "*.tmp" files, deleted at start-up
    ui::Picture Image1;     // holds the picture that the tray icon shows
    ui::Menu mnuFile;       // the entry menu: choosing entry k copies its file's text
    ui::Menu mnuLeft;       // the command menu: "&Setup" and "E&xit"

private:
    // The items of mnuLeft.
    static constexpr int kSetupItem = 0;
    static constexpr int kCommandSeparator = 1;
    static constexpr int kExitItem = 2;

    // Start-up steps.
    bool EndIfAnotherInstance();
    void CleanTempFolder();
    void DeleteListedFiles();
    // Reads the store once for the first-run test and the entry menu.
    void ReadStoreAtStart();
    // True when it started Setup (or could not and ended the program).
    bool RunSetupAtFirstRun(const settings::SettingsAccess& store);
    void ShowTrayIcon();
    // Hides the placeholder and shows the notice when no entry item exists.
    void FinishEntryMenu();
    bool HasEntryItems() const;
    // Brings the entry items in line with the store: item k shows entry k's
    // name. Only the items that differ change; the others are kept, and keep
    // their radio bullet if `keepBullets`, else they become as new items are.
    void UpdateEntryItems(bool keepBullets);
    // The entry items as the Setup command rebuilds them: new items, no bullet.
    void RebuildEntryMenu();
    void WatchStoreFolder();
    void StoreFolderChanged();

    // Keyboard shortcuts.
    void StartShortcuts();
    void ApplyShortcuts();
    void ShortcutAnswered(ui::ShortcutAction action, const ui::ShortcutOutcome& outcome);
    void ShortcutPressed(ui::ShortcutAction action);
    void OpenEntryMenuByKeyboard();
    void CopyHighlightedEntry();

    void Form1_Unload();
    void Form1_MouseMove(int button, int shift, double x, double y);
    void PrepareForPopup();
    void ShowCommandMenu();
    void ShowEntryMenu(ui::PopupFlags extraFlags = ui::PopupFlags::None);

    void mnuFileArray_Click(int index);
    std::optional<int> EntryNamed(const settings::SettingsAccess& store, int index,
                                  const std::string& name);
    void CopyEntry(int index);
    void PutEntryTextOnClipboard(int index, const std::string& path,
                                 const settings::SettingsAccess& store);
    void ReportReadFailure(ui::ReadFailure failure, const std::string& path);
    void ReportTooLarge(const std::string& path);
    void mnuLeftItem_Click(int index);
    void RunSetup();
    void AskToExit();

    ui::MessageAnswer ShowMessage(std::string_view text, ui::MessageStyle style);

    ui::Desktop& desktop_;
    settings::SettingsStore& store_;
    CTaskBar taskBar_;
    // What the store held when the entry menu was last built.
    settings::StoreFingerprint menuBuiltFrom_;
    bool popupOpen_ = false;
    bool rebuildPending_ = false;
    bool setupRunning_ = false;
    // What the shortcuts' combinations gave when they were last taken.
    ui::ShortcutReport shortcutReport_;
    std::int32_t lIconCount = 0;  // how many tray icons were added; unloading removes them
    ui::SharedText entryText_ = std::make_shared<const std::string>();
};

}  // namespace tray
