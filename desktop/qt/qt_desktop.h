#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/posix/instance_lock.h"
#include "desktop/posix/posix_files.h"
#include "desktop/qt/event_sound.h"
#include "ui/desktop.h"

class QApplication;

namespace desktop::qt {

class DesktopContext;
class FolderWatch;
class ForwardRequests;
class HelpViewer;
class NotifyIcons;
class PopupMenuCache;
class ShortcutBusService;
class GlobalShortcutsPortal;
class X11KeyGrabs;
class X11TextSelection;

// The Linux desktop for the programs, on Qt 6 Widgets. It owns the
// application object: create it first thing in main with main's arguments,
// then run the program on it; the application closes down normally when it
// goes (which hands the clipboard to a clipboard manager).
class QtDesktop final : public ui::Desktop {
public:
    // `programName` names the program for the single-instance test and as
    // the application's name ("mavtray", "mavconf").
    QtDesktop(int& argc, char** argv, std::string programName);
    QtDesktop(const QtDesktop&) = delete;
    QtDesktop& operator=(const QtDesktop&) = delete;
    ~QtDesktop() override;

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
    std::optional<std::string> MissingInstanceGuard() override;
    void BringOtherInstanceForward() override;

    ui::FileSystem& Files() override { return files_; }
    ui::FileRead ReadFile(const std::string& path) override;
    bool WatchFolder(const std::string& folder, std::function<void()> changed) override;

    std::optional<ui::MemoryStatus> GlobalMemoryStatus() override;
    std::string ThousandsSeparator() override;
    ui::HelpOutcome ShowHelp(ui::Window& owner, const std::string& path) override;

    ui::ShortcutRoad GlobalShortcutRoad() override;
    ui::ShortcutGrab GrabShortcut(ui::ShortcutAction action, const ui::Shortcut& shortcut) override;
    void ReleaseShortcut(ui::ShortcutAction action) override;
    void OnShortcut(std::function<void(ui::ShortcutAction)> pressed) override;
    void OnShortcutOutcome(
        std::function<void(ui::ShortcutAction, const ui::ShortcutOutcome&)> answered) override;
    void WriteShortcutReport(const std::string& text) override;
    std::string ReadShortcutReport() override;
    std::string ShortcutReportFolder() override;

private:
    // The root window's key grabs, made at the first grab; nullptr where the
    // session gives programs none.
    X11KeyGrabs* KeyGrabs();
    // The X selection owner of the clipboard text, made at the first copy;
    // nullptr when the program runs on no X display.
    X11TextSelection* X11Clipboard();
    void PreparePopupsOf(std::uint32_t window);
    void PrepareWaitingPopups();
    void ReturnFreedMemorySoon();

    std::unique_ptr<QApplication> application_;
    std::unique_ptr<DesktopContext> context_;
    std::unique_ptr<NotifyIcons> icons_;
    std::unique_ptr<HelpViewer> help_;
    EventSound sound_;
    std::unique_ptr<PopupMenuCache> popups_;
    posix::Files files_;
    std::string programName_;
    std::optional<posix::InstanceLock> instanceLock_;
    std::unique_ptr<ForwardRequests> forwardRequests_;
    // The windows whose icon menus are to be laid out before the next popup.
    std::vector<std::uint32_t> popupsToPrepare_;
    bool memoryReturnQueued_ = false;
    std::vector<std::unique_ptr<FolderWatch>> folderWatches_;
    std::unique_ptr<X11TextSelection> x11Clipboard_;
    std::unique_ptr<X11KeyGrabs> keyGrabs_;
    std::unique_ptr<ShortcutBusService> shortcutBus_;
    std::function<void(ui::ShortcutAction)> shortcutPressed_;
    std::function<void(ui::ShortcutAction, const ui::ShortcutOutcome&)> shortcutAnswered_;
    std::optional<bool> portalPresent_;
    std::unique_ptr<GlobalShortcutsPortal> portal_;
    GlobalShortcutsPortal* Portal();
    bool x11ClipboardTried_ = false;
    std::uint64_t readsStarted_ = 0;
};

}  // namespace desktop::qt
