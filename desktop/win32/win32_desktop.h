#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/win32/files.h"
#include "desktop/win32/folder_watch.h"
#include "desktop/win32/instance_mutex.h"
#include "desktop/win32/processes.h"
#include "ui/desktop.h"

namespace desktop::win32 {

class DesktopContext;
class HotKeys;
class NotifyIcons;

// The Windows desktop for the programs, on the Win32 API: wide calls
// throughout, UTF-8 inside the programs. Create it first thing in the
// program's entry point and run the program on it.
class Win32Desktop final : public ui::Desktop {
public:
    // `programName` names the program for the single-instance test
    // ("mavtray", "mavconf").
    explicit Win32Desktop(std::string programName);
    Win32Desktop(const Win32Desktop&) = delete;
    Win32Desktop& operator=(const Win32Desktop&) = delete;
    ~Win32Desktop() override;

    ui::MessageAnswer ShowMessage(std::string_view text, ui::MessageStyle style,
                                  std::string_view title) override;
    void Beep() override;

    ui::ClipboardStatus SetClipboardText(ui::SharedText text) override;

    std::optional<ui::Point> CursorPos() override;
    bool SetCursorPos(int x, int y) override;
    ui::ScreenInfo Screen() override;
    bool SetForegroundWindow(ui::Window& window) override;
    void Sleep(int milliseconds) override;

    void ShowModal(ui::Window& window) override;
    void PopupMenu(ui::Window& owner, ui::Menu& menu, ui::PopupFlags flags,
                   std::optional<int> defaultItem) override;
    void RunEventLoop() override;
    void EndProgram() override;

    bool ShellNotifyIcon(std::uint32_t message, const ui::NotifyIconData& record) override;

    std::optional<ui::ProcessId> StartProgram(const std::string& path) override;
    int WaitForProgram(ui::ProcessId process, int timeoutMilliseconds) override;
    bool AnotherInstanceRunning() override;
    // A mutex that cannot be made counts as another instance's.
    std::optional<std::string> MissingInstanceGuard() override { return std::nullopt; }
    void BringOtherInstanceForward() override;

    ui::FileSystem& Files() override { return files_; }
    ui::FileRead ReadFile(const std::string& path) override;
    // The watch is kept for the desktop's lifetime, even when the result is false.
    bool WatchFolder(const std::string& folder, std::function<void()> changed) override;

    std::optional<ui::MemoryStatus> GlobalMemoryStatus() override;
    std::string ThousandsSeparator() override;
    ui::HelpOutcome ShowHelp(ui::Window& owner, const std::string& path) override;

    ui::ShortcutRoad GlobalShortcutRoad() override;
    ui::ShortcutGrab GrabShortcut(ui::ShortcutAction action, const ui::Shortcut& shortcut) override;
    void ReleaseShortcut(ui::ShortcutAction action) override;
    void OnShortcut(std::function<void(ui::ShortcutAction)> pressed) override;
    void WriteShortcutReport(const std::string& text) override;
    std::string ReadShortcutReport() override;
    std::string ShortcutReportFolder() override;

private:
    void CloseAllForms();

    std::unique_ptr<DesktopContext> context_;
    std::uint64_t readsStarted_ = 0;
    std::unique_ptr<NotifyIcons> icons_;
    win32::Files files_;
    Processes processes_;
    std::string programName_;
    std::optional<InstanceMutex> instance_;
    std::vector<std::unique_ptr<FolderWatch>> folderWatches_;
    std::unique_ptr<HotKeys> hotKeys_;
    std::function<void(ui::ShortcutAction)> shortcutPressed_;
};

}  // namespace desktop::win32
