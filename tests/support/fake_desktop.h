#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/native_path.h"
#include "tests/support/ui_printers.h"
#include "ui/desktop.h"

namespace fake {

// A scripted desktop for the programs' logic: it records every call and
// answers from scripts that a test sets up beforehand. It is its own file
// system, an in-memory one.
class FakeDesktop : public ui::Desktop, public ui::FileSystem {
public:
    struct Message {
        std::string text;
        ui::MessageStyle style = ui::MessageStyle::Exclamation;
        std::string title;
    };
    struct PopupItem {
        int index = 0;
        std::string caption;
        bool enabled = true;
        bool radioChecked = false;
    };
    struct Popup {
        std::string menu;
        ui::PopupFlags flags = ui::PopupFlags::None;
        std::optional<int> defaultItem;
        std::vector<PopupItem> items;  // the visible items, in position order
        ui::Point at;
    };
    struct NotifyCall {
        std::uint32_t message = 0;
        ui::NotifyIconData record;
    };
    enum class FileKind { Regular, Folder, Fifo };
    struct File {
        FileKind kind = FileKind::Regular;
        std::string bytes;
        bool readable = true;
        bool readOnly = false;
        bool inUse = false;
    };

    // ---- scripts ----
    // Answers of message boxes, in order; when empty, OK boxes answer OK
    // and Yes/No boxes No.
    std::deque<ui::MessageAnswer> messageAnswers;
    // What the user does while a modal window is open, one action per
    // ShowModal. A window still loaded after its action (or with no action
    // left) is closed as by its close box.
    std::deque<std::function<void(ui::Window&)>> modalActions;
    // The item chosen from each popup, in order; nullopt dismisses the menu.
    // When empty, the menu is dismissed.
    std::deque<std::optional<int>> popupChoices;
    // Runs while a message box is shown, before it is answered.
    std::function<void(const Message&)> whileMessageShown;
    // Runs while a popup menu is shown, before the choice is made.
    std::function<void()> whilePopupOpen;
    // Runs while WaitForProgram waits: what the started program does.
    std::function<void(const std::string& path)> whileProgramRuns;
    // Paths that StartProgram refuses to start.
    std::vector<std::string> unstartable;
    int waitResult = ui::kWaitObject0;
    bool anotherInstance = false;
    // Where the guard against a second instance could not be made.
    std::optional<std::string> missingInstanceGuard;
    bool clipboardFails = false;
    // The clipboard has no memory for the text.
    bool clipboardTooLarge = false;
    std::optional<ui::Point> cursor = ui::Point{};
    ui::ScreenInfo screen;
    // Paths with the platform's separator, as testsupport::NativePath writes them.
    std::optional<std::string> tempFolder = testsupport::NativePath("/tmp/");
    std::string programFolder = testsupport::NativePath("/opt/clipmaven");
    std::string currentFolder = testsupport::NativePath("/");
    std::vector<std::string> drives{testsupport::NativePath("/")};
    std::optional<ui::MemoryStatus> memory = ui::MemoryStatus{};
    std::string thousandsSeparator = ",";
    ui::HelpOutcome helpOutcome = ui::HelpOutcome::Shown;

    // ---- records ----
    std::vector<Message> messages;
    int beeps = 0;
    // nullopt while the clipboard is empty.
    std::optional<std::string> clipboard;
    // The text the clipboard was given, as shared with the program.
    ui::SharedText clipboardShared;
    // Runs as the clipboard is given a text, before it takes it.
    std::function<void()> onClipboardSet;
    std::vector<ui::Point> cursorMoves;
    std::vector<ui::WindowHandle> foregroundWindows;
    std::vector<int> sleeps;
    std::vector<std::string> modalWindows;
    std::vector<Popup> popups;
    std::vector<NotifyCall> notifyCalls;
    std::vector<std::string> programsStarted;
    std::vector<std::pair<ui::ProcessId, int>> waits;
    std::vector<std::string> removedFiles;
    std::vector<std::string> foldersOpenedForCleaning;
    // The names of each RemoveFiles call on a folder opened for cleaning.
    std::vector<std::vector<std::string>> removalBatches;
    int cleanableFoldersHeld = 0;  // opened and not yet let go
    std::vector<std::string> currentFolderChanges;
    std::vector<std::string> helpShown;
    int eventLoopRuns = 0;
    bool ended = false;
    int forwardRequests = 0;
    // The folders being watched, each with what runs when it changes.
    std::map<std::string, std::function<void()>> watchedFolders;
    // A file of a watched folder changed: runs what its watcher asked for.
    // False when the folder is not watched.
    bool ReportFolderChange(const std::string& folder);

    // ---- the file system ----
    std::map<std::string, File> files;
    // Folders that OpenCleanableFolder refuses: another user's, or a link.
    std::vector<std::string> uncleanableFolders;
    // Files whose reading fails so (TooLarge for a file larger than the
    // program's memory).
    std::map<std::string, ui::ReadFailure> readFailures;
    void AddFile(const std::string& path, std::string bytes = {});
    void AddFolder(const std::string& path);
    void AddFile(const std::string& path, File file);
    // The names of a folder's regular files that are not hidden and match a
    // pattern, by name.
    std::vector<std::string> MatchingFiles(const std::string& folder, const std::string& pattern);
    // Deletes a regular file that is neither read-only nor in use.
    bool RemoveFile(const std::string& path);

    // ---- ui::Desktop ----
    ui::MessageAnswer ShowMessage(std::string_view text, ui::MessageStyle style,
                                  std::string_view title) override;
    void Beep() override { ++beeps; }
    ui::ClipboardStatus SetClipboardText(ui::SharedText text) override;
    std::optional<ui::Point> CursorPos() override { return cursor; }
    bool SetCursorPos(int x, int y) override;
    ui::ScreenInfo Screen() override { return screen; }
    bool SetForegroundWindow(ui::Window& window) override;
    void Sleep(int milliseconds) override { sleeps.push_back(milliseconds); }
    void ShowModal(ui::Window& window) override;
    void PopupMenu(ui::Window& owner, ui::Menu& menu, ui::PopupFlags flags,
                   std::optional<int> defaultItem) override;
    void RunEventLoop() override { ++eventLoopRuns; }
    void EndProgram() override { ended = true; }
    bool ShellNotifyIcon(std::uint32_t message, const ui::NotifyIconData& record) override;
    std::optional<ui::ProcessId> StartProgram(const std::string& path) override;
    int WaitForProgram(ui::ProcessId process, int timeoutMilliseconds) override;
    bool AnotherInstanceRunning() override { return anotherInstance; }
    std::optional<std::string> MissingInstanceGuard() override { return missingInstanceGuard; }
    void BringOtherInstanceForward() override { ++forwardRequests; }
    ui::FileSystem& Files() override { return *this; }
    ui::FileRead ReadFile(const std::string& path) override;
    bool WatchFolder(const std::string& folder, std::function<void()> changed) override;
    std::optional<ui::MemoryStatus> GlobalMemoryStatus() override { return memory; }
    std::string ThousandsSeparator() override { return thousandsSeparator; }
    ui::HelpOutcome ShowHelp(ui::Window& owner, const std::string& path) override;

    // ---- keyboard shortcuts ----
    // Scripts: how the session lets programs have shortcuts, and the
    // combinations that other programs hold already.
    ui::ShortcutRoad shortcutRoad = ui::ShortcutRoad::Grab;
    std::vector<std::string> shortcutsHeldElsewhere;
    // Records: the combination each action holds, and the report last written.
    std::map<ui::ShortcutAction, std::string> heldShortcuts;
    std::string shortcutReport;
    // The user presses the combination of an action (or the desktop calls its
    // bus method); false when nothing would reach the program.
    bool PressShortcut(ui::ShortcutAction action);
    // Where the desktop is asked: it answers for an action; false when the
    // program listens for no answer.
    bool AnswerShortcut(ui::ShortcutAction action, const ui::ShortcutOutcome& outcome);
    // Records: how often the desktop was asked for each action.
    std::map<ui::ShortcutAction, int> shortcutAsks;

    ui::ShortcutRoad GlobalShortcutRoad() override { return shortcutRoad; }
    ui::ShortcutGrab GrabShortcut(ui::ShortcutAction action, const ui::Shortcut& shortcut) override;
    void ReleaseShortcut(ui::ShortcutAction action) override { heldShortcuts.erase(action); }
    void OnShortcut(std::function<void(ui::ShortcutAction)> pressed) override {
        shortcutPressed_ = std::move(pressed);
    }
    void OnShortcutOutcome(
        std::function<void(ui::ShortcutAction, const ui::ShortcutOutcome&)> answered) override {
        shortcutAnswered_ = std::move(answered);
    }
    void WriteShortcutReport(const std::string& text) override { shortcutReport = text; }
    std::string ReadShortcutReport() override { return shortcutReport; }
    std::string ShortcutReportFolder() override { return shortcutReportFolder; }
    std::string shortcutReportFolder = testsupport::NativePath("/state/clipmaven");

    // ---- ui::FileSystem ----
    std::optional<std::string> TempFolder() override { return tempFolder; }
    bool FileExists(const std::string& path) override;
    std::unique_ptr<ui::CleanableFolder> OpenCleanableFolder(const std::string& folder) override;
    std::string CurrentFolder() override { return currentFolder; }
    bool SetCurrentFolder(const std::string& folder) override;
    std::string ProgramFolder() override { return programFolder; }
    std::vector<std::string> Drives() override { return drives; }
    std::string DriveOf(const std::string& path) override;
    std::vector<std::string> Subfolders(const std::string& folder) override;
    std::vector<std::string> FileNames(const std::string& folder) override;
    bool FolderExists(const std::string& folder) override;

private:
    std::function<void(ui::ShortcutAction)> shortcutPressed_;
    std::function<void(ui::ShortcutAction, const ui::ShortcutOutcome&)> shortcutAnswered_;
    std::map<ui::ProcessId, std::string> started_;
    ui::ProcessId nextProcess_ = 100;
};

// True when a file name matches a pattern of '*' and '?' wildcards.
bool MatchesPattern(const std::string& name, const std::string& pattern);

}  // namespace fake
