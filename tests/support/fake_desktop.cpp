/*
 * Stands in for the desktop in tests: calls note their arguments in members and answer from what
 * the test has set up. File calls work on one map, `files`, keyed by full path, in which folders
 * are entries of their own; the listings scan the whole map. Scripted queues such as
 * messageAnswers, modalActions and popupChoices give up one entry per call from the front and have
 * a fallback when empty. Hooks run in the middle of a call, so a test can act while a message or
 * popup counts as open. A FakeCleanableFolder keeps a reference to its desktop and must not
 * outlive it.
 */
#include "tests/support/fake_desktop.h"

#include <algorithm>

#include "ui/file_lists.h"
#include "ui/message_box.h"

namespace fake {

namespace {

// The in-memory file system has one root, named by the platform's separator.
const std::string kRoot(1, ui::kPathSeparator);

// With '/' as separator, "/a/b" gives "/a", "/a" gives "/", and "a" gives an empty text. The root
// is its own parent, so code that climbs has to stop there itself.
std::string ParentOf(const std::string& path) {
    const auto slash = path.find_last_of(ui::kPathSeparator);
    if (slash == std::string::npos) {
        return {};
    }
    return slash == 0 ? kRoot : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.find_last_of(ui::kPathSeparator);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only the listings leave out dot names; FileExists, ReadFile and RemoveFile still find them.
bool Hidden(const std::string& path) {
    return NameOf(path).starts_with('.');
}

std::string WithoutTrailingSlash(std::string folder) {
    // Stops at one character, so that the root stays the root and does not become empty.
    while (folder.size() > 1 && folder.back() == ui::kPathSeparator) {
        folder.pop_back();
    }
    return folder;
}

}  // namespace

// Matches the whole name, case included, with '*' and '?' as wildcards. `star` is the place of the
// last '*' and `mark` the point in the name up to which it has swallowed. With "aab" and "*ab" the
// star first takes nothing, the second 'a' fails against 'b', the star takes one 'a', and the rest
// then fits.
bool MatchesPattern(const std::string& name, const std::string& pattern) {
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t star = std::string::npos;
    std::size_t mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string::npos) {
            // A mismatch after a star: let that star take one more character and try the rest of
            // the pattern again from there.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    // The name is used up, and a star can stand for nothing: "a" fits "a*" but not "a?".
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

void FakeDesktop::AddFolder(const std::string& path) {
    const std::string folder = WithoutTrailingSlash(path);
    // Ends the recursion, at the root or at the empty parent of a relative path. The root gets no
    // entry in `files`; FolderExists answers for it.
    if (folder.empty() || folder == kRoot) {
        return;
    }
    AddFolder(ParentOf(folder));
    files[folder] = File{FileKind::Folder, {}};
}

void FakeDesktop::AddFile(const std::string& path, std::string bytes) {
    AddFile(path, File{FileKind::Regular, std::move(bytes)});
}

// Takes a whole File, for entries that need more than bytes, such as a Fifo or a read-only file.
// Missing parents are added, and an entry already at the path is replaced.
void FakeDesktop::AddFile(const std::string& path, File file) {
    AddFolder(ParentOf(path));
    files[path] = std::move(file);
}

ui::MessageAnswer FakeDesktop::ShowMessage(std::string_view text, ui::MessageStyle style,
                                           std::string_view title) {
    messages.push_back({std::string(text), style, std::string(title)});
    // Runs before the answer is picked, so the hook can still queue the answer to this very
    // message.
    if (whileMessageShown) {
        whileMessageShown(messages.back());
    }
    if (!messageAnswers.empty()) {
        const ui::MessageAnswer answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    }
    return ui::ButtonsOf(style) == ui::MessageButtons::YesNo ? ui::MessageAnswer::No
                                                             : ui::MessageAnswer::Ok;
}

ui::ClipboardStatus FakeDesktop::SetClipboardText(ui::SharedText text) {
    // Runs before the flags are read, so the hook can decide how this call ends. A failed call
    // leaves the earlier clipboard text in place.
    if (onClipboardSet) {
        onClipboardSet();
    }
    if (clipboardFails) {
        return ui::ClipboardStatus::Refused;
    }
    if (clipboardTooLarge) {
        return ui::ClipboardStatus::TooLarge;
    }
    // Copied before the move below, after which `text` may no longer hold anything.
    clipboard = *text;
    clipboardShared = std::move(text);
    return ui::ClipboardStatus::Set;
}

bool FakeDesktop::SetCursorPos(int x, int y) {
    cursorMoves.push_back({x, y});
    cursor = ui::Point{x, y};
    return true;
}

bool FakeDesktop::SetForegroundWindow(ui::Window& window) {
    foregroundWindows.push_back(window.Handle());
    return true;
}

void FakeDesktop::ShowModal(ui::Window& window) {
    modalWindows.push_back(window.Name());
    if (!modalActions.empty()) {
        auto action = std::move(modalActions.front());
        // Off the queue before it runs, so an action that opens another modal window gets the next
        // action there and not itself again.
        modalActions.pop_front();
        action(window);
    }
    // Unloads with or without an action, so the call returns without waiting for a user.
    window.Unload();
}

void FakeDesktop::PopupMenu(ui::Window& /*owner*/, ui::Menu& menu, ui::PopupFlags flags,
                            std::optional<int> defaultItem) {
    // A snapshot of the visible items, taken before the hook or the choice can change the menu.
    // Without a known cursor the position is a default Point.
    Popup popup{menu.Name(), flags, defaultItem, {}, cursor.value_or(ui::Point{})};
    for (int index : menu.VisibleIndexes()) {
        const ui::MenuItem& item = menu.Item(index);
        popup.items.push_back({index, item.Caption(), item.Enabled(), item.RadioChecked()});
    }
    popups.push_back(std::move(popup));
    if (whilePopupOpen) {
        whilePopupOpen();
    }
    // An empty queue and an empty optional both choose nothing; the optional lets a test dismiss
    // one popup and still choose in the next. A number goes to Choose as the item's index in the
    // menu, hidden items counted.
    if (popupChoices.empty()) {
        return;
    }
    const std::optional<int> choice = popupChoices.front();
    popupChoices.pop_front();
    if (choice) {
        menu.Choose(*choice);
    }
}

bool FakeDesktop::ShellNotifyIcon(std::uint32_t message, const ui::NotifyIconData& record) {
    notifyCalls.push_back({message, record});
    return true;
}

std::optional<ui::ProcessId> FakeDesktop::StartProgram(const std::string& path) {
    // Noted before the check, so failed attempts are in the list too.
    programsStarted.push_back(path);
    if (std::find(unstartable.begin(), unstartable.end(), path) != unstartable.end()) {
        return std::nullopt;
    }
    const ui::ProcessId process = nextProcess_++;
    started_[process] = path;
    return process;
}

// The timeout is only noted, not waited for. An id that StartProgram never gave out fails;
// otherwise the hook gets the program's path, and since waitResult is read afterwards, the hook
// can still set it.
int FakeDesktop::WaitForProgram(ui::ProcessId process, int timeoutMilliseconds) {
    waits.emplace_back(process, timeoutMilliseconds);
    const auto found = started_.find(process);
    if (found == started_.end()) {
        return ui::kWaitFailed;
    }
    if (whileProgramRuns) {
        whileProgramRuns(found->second);
    }
    return waitResult;
}

bool FakeDesktop::FileExists(const std::string& path) {
    const auto found = files.find(path);
    return found != files.end() && found->second.kind == FileKind::Regular;
}

std::vector<std::string> FakeDesktop::MatchingFiles(const std::string& folder,
                                                    const std::string& pattern) {
    std::vector<std::string> names;
    const std::string parent = WithoutTrailingSlash(folder);
    for (const auto& [path, file] : files) {
        // Comparing parents exactly keeps to direct children: for "/a", "/a/x.txt" counts and
        // "/a/b/x.txt" does not.
        if (file.kind == FileKind::Regular && ParentOf(path) == parent && !Hidden(path) &&
            MatchesPattern(NameOf(path), pattern)) {
            names.push_back(NameOf(path));
        }
    }
    return names;
}

// Only a regular file that is neither read-only nor in use goes; otherwise nothing changes and
// removedFiles gets no entry.
bool FakeDesktop::RemoveFile(const std::string& path) {
    const auto found = files.find(path);
    if (found == files.end() || found->second.kind != FileKind::Regular || found->second.readOnly ||
        found->second.inUse) {
        return false;
    }
    files.erase(found);
    removedFiles.push_back(path);
    return true;
}

namespace {

// The scripted files of one folder, deleted by name.
class FakeCleanableFolder final : public ui::CleanableFolder {
public:
    FakeCleanableFolder(FakeDesktop& desktop, std::string path)
        : desktop_(desktop), path_(std::move(path)) {
        // Raised here and lowered in the destructor, so a test can see whether its folders have
        // been let go.
        ++desktop_.cleanableFoldersHeld;
    }
    // A default copy would not raise the count, yet its destructor would lower it.
    FakeCleanableFolder(const FakeCleanableFolder&) = delete;
    FakeCleanableFolder& operator=(const FakeCleanableFolder&) = delete;
    ~FakeCleanableFolder() override { --desktop_.cleanableFoldersHeld; }

    const std::string& Path() const override { return path_; }
    std::vector<std::string> MatchingFiles(const std::string& pattern) override {
        return desktop_.MatchingFiles(path_, pattern);
    }
    bool RemoveFile(const std::string& name) override {
        // Takes bare names only: one with either kind of slash is refused before the desktop is
        // asked, whichever separator the platform uses.
        return name.find_first_of("/\\") == std::string::npos &&
               desktop_.RemoveFile(ui::JoinPath(path_, name));
    }
    std::vector<bool> RemoveFiles(const std::vector<std::string>& names) override {
        desktop_.removalBatches.push_back(names);
        return ui::CleanableFolder::RemoveFiles(names);
    }

private:
    FakeDesktop& desktop_;
    std::string path_;
};

}  // namespace

std::unique_ptr<ui::CleanableFolder> FakeDesktop::OpenCleanableFolder(const std::string& folder) {
    // Noted even when the folder is then refused. A folder in uncleanableFolders must be spelled
    // just as the caller passes it.
    foldersOpenedForCleaning.push_back(folder);
    if (!FolderExists(folder) || std::find(uncleanableFolders.begin(), uncleanableFolders.end(),
                                           folder) != uncleanableFolders.end()) {
        return nullptr;
    }
    return std::make_unique<FakeCleanableFolder>(*this, folder);
}

ui::FileRead FakeDesktop::ReadFile(const std::string& path) {
    const auto found = files.find(path);
    if (found == files.end() || found->second.kind == FileKind::Folder) {
        return common::Failure(ui::ReadFailure::NotFound);
    }
    if (found->second.kind == FileKind::Fifo) {
        return common::Failure(ui::ReadFailure::NotRegular);
    }
    if (!found->second.readable) {
        return common::Failure(ui::ReadFailure::NotReadable);
    }
    // Looked up last, so a forced failure takes effect only for a file that has been added and is
    // readable.
    if (const auto forced = readFailures.find(path); forced != readFailures.end()) {
        return common::Failure(forced->second);
    }
    return found->second.bytes;
}

bool FakeDesktop::SetCurrentFolder(const std::string& folder) {
    if (!FolderExists(folder)) {
        return false;
    }
    // Only a change that succeeds is noted. The file calls here do not resolve relative paths
    // against this folder.
    currentFolder = folder;
    currentFolderChanges.push_back(folder);
    return true;
}

ui::HelpOutcome FakeDesktop::ShowHelp(ui::Window& /*owner*/, const std::string& path) {
    helpShown.push_back(path);
    return helpOutcome;
}

std::string FakeDesktop::DriveOf(const std::string& path) {
    std::string best = kRoot;
    for (const std::string& drive : drives) {
        // The longest fitting drive wins: with "/m" and "/m/usb", the path "/m/usb/x" belongs to
        // "/m/usb". The root is left when none fits.
        if (path.starts_with(drive) && drive.size() > best.size()) {
            best = drive;
        }
    }
    return best;
}

// Gives full paths, where FileNames and MatchingFiles give bare names.
std::vector<std::string> FakeDesktop::Subfolders(const std::string& folder) {
    std::vector<std::string> children;
    const std::string parent = WithoutTrailingSlash(folder);
    for (const auto& [path, file] : files) {
        if (file.kind == FileKind::Folder && ParentOf(path) == parent && !Hidden(path)) {
            children.push_back(path);
        }
    }
    return children;
}

std::vector<std::string> FakeDesktop::FileNames(const std::string& folder) {
    std::vector<std::string> names;
    const std::string parent = WithoutTrailingSlash(folder);
    for (const auto& [path, file] : files) {
        // Takes in a Fifo as well, which MatchingFiles leaves out.
        if (file.kind != FileKind::Folder && ParentOf(path) == parent && !Hidden(path)) {
            names.push_back(NameOf(path));
        }
    }
    return names;
}

bool FakeDesktop::FolderExists(const std::string& folder) {
    const std::string path = WithoutTrailingSlash(folder);
    if (path == kRoot) {
        return true;
    }
    const auto found = files.find(path);
    return found != files.end() && found->second.kind == FileKind::Folder;
}

bool FakeDesktop::WatchFolder(const std::string& folder, std::function<void()> changed) {
    // One callback per folder text: watching the same one again replaces the first. The folder
    // need not exist.
    watchedFolders[folder] = std::move(changed);
    return true;
}

// AddFile and RemoveFile do not fire the callbacks, so a test calls this itself, with the folder
// spelled as it was for WatchFolder. False means that nobody watches it.
bool FakeDesktop::ReportFolderChange(const std::string& folder) {
    const auto watched = watchedFolders.find(folder);
    if (watched == watchedFolders.end()) {
        return false;
    }
    watched->second();
    return true;
}

}  // namespace fake
