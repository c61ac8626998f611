#include "desktop/qt/qt_desktop.h"
#include "desktop/qt/global_shortcuts_portal.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QLocale>
#include <QMenu>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <utility>

#include "desktop/posix/memory_release.h"
#include "desktop/posix/memory_status.h"
#include "desktop/posix/posix_files.h"
#include "desktop/posix/process.h"
#include "desktop/qt/application_start.h"
#include "desktop/qt/artwork.h"
#include "desktop/qt/background_read.h"
#include "desktop/qt/clipboard.h"
#include "desktop/qt/desktop_context.h"
#include "desktop/qt/event_log.h"
#include "desktop/qt/folder_watch.h"
#include "desktop/qt/help_viewer.h"
#include "desktop/qt/instance_forwarding.h"
#include "desktop/qt/message_box.h"
#include "desktop/qt/pause.h"
#include "desktop/qt/pointer_catcher.h"
#include "desktop/qt/popup_menu.h"
#include "desktop/qt/popup_menu_cache.h"
#include "desktop/qt/process_wait.h"
#include "desktop/qt/screen_units.h"
#include "desktop/qt/shortcut_bus_service.h"
#include "desktop/qt/tray_icons.h"
#include "desktop/qt/wayland_popup_host.h"
#include "desktop/qt/window_view.h"
#include "desktop/qt/x11_key_grabs.h"
#include "desktop/qt/x11_text_selection.h"
#include "ui/event_log_line.h"

namespace desktop::qt {

namespace {

// The socket on which the running instance hears a second start.
std::string ForwardSocketPath(std::string_view programName) {
    std::string path = posix::InstanceLock::LockPath(programName);
    constexpr std::string_view kLockSuffix = ".lock";
    if (path.ends_with(kLockSuffix)) {
        path.resize(path.size() - kLockSuffix.size());
    }
    return path + ".socket";
}

// Files up to this size are read on the event thread: it takes milliseconds.
constexpr std::uint64_t kReadAtOnceBytes = 8u << 20;

}  // namespace

QtDesktop::QtDesktop(int& argc, char** argv, std::string programName)
    : application_(StartApplication(argc, argv, programName)),
      programName_(std::move(programName)) {
    QApplication::setApplicationName(QString::fromStdString(programName_));
    // The tray program has no window most of the time; closing its last
    // message box must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(AppIcon());
    context_ = std::make_unique<DesktopContext>();
    icons_ = std::make_unique<NotifyIcons>(*context_);
    popups_ = std::make_unique<PopupMenuCache>();
    help_ = std::make_unique<HelpViewer>();
}

QtDesktop::~QtDesktop() {
    folderWatches_.clear();
    forwardRequests_.reset();
    // Hands the clipboard text to a clipboard manager while the display is
    // still there.
    x11Clipboard_.reset();
    popups_.reset();
    help_.reset();
    icons_.reset();
    context_.reset();
}

ui::MessageAnswer QtDesktop::ShowMessage(std::string_view text, ui::MessageStyle style,
                                         std::string_view title) {
    LogEvent(ui::MessageEventLine(style, title, text));
    return RunMessageBox(text, style, title, context_->Topmost(), context_->Loops());
}

void QtDesktop::Beep() {
    if (!sound_.PlayComplete()) {
        QApplication::beep();
    }
}

X11TextSelection* QtDesktop::X11Clipboard() {
    if (!x11ClipboardTried_) {
        x11ClipboardTried_ = true;
        x11Clipboard_ = X11TextSelection::Connect();
    }
    return x11Clipboard_.get();
}

// On X the text is served as it is shared with the program; elsewhere Qt
// takes a copy. In a Wayland session the Wayland clipboard gets it first.
ui::ClipboardStatus QtDesktop::SetClipboardText(ui::SharedText text) {
    if (text == nullptr) {
        return ui::ClipboardStatus::Refused;
    }
    if (X11TextSelection* selection = X11Clipboard()) {
        const bool shared = ShareWithWaylandClipboardFirst(text);
        return selection->Own(std::move(text)) || shared ? ui::ClipboardStatus::Set
                                                         : ui::ClipboardStatus::Refused;
    }
    return qt::SetClipboardText(text);
}

std::optional<ui::Point> QtDesktop::CursorPos() {
    if (QGuiApplication::primaryScreen() == nullptr) {
        return std::nullopt;
    }
    const PointerCatcher* catcher = PointerCatcher::Current();
    const QPoint at = catcher != nullptr ? catcher->Position() : QCursor::pos();
    return ui::Point{at.x(), at.y()};
}

bool QtDesktop::SetCursorPos(int x, int y) {
    if (QGuiApplication::primaryScreen() == nullptr) {
        return false;
    }
    QCursor::setPos(x, y);
    return true;
}

ui::ScreenInfo QtDesktop::Screen() {
    return PrimaryScreenInfo();
}

bool QtDesktop::SetForegroundWindow(ui::Window& window) {
    if (WindowView* view = context_->ViewOf(window); view != nullptr && view->isVisible()) {
        view->raise();
        view->activateWindow();
    }
    return true;
}

void QtDesktop::Sleep(int milliseconds) {
    // A host that draws the menu itself waits for the answer: no popup of
    // ours needs the time to come forward.
    if (context_->Press().IsCapturing()) {
        return;
    }
    QElapsedTimer preparing;
    preparing.start();
    PrepareWaitingPopups();
    const auto left = std::max<qint64>(0, milliseconds - preparing.elapsed());
    PauseDroppingInput(static_cast<int>(left), *context_);
}

void QtDesktop::ShowModal(ui::Window& window) {
    if (context_->Loops().Ended() || !window.Loaded()) {
        return;
    }
    auto view = std::make_unique<WindowView>(window, *context_, context_->Topmost());
    QEventLoop loop;
    view->OnUnloaded([&loop] { loop.quit(); });
    context_->Shown(*view);
    view->Present();
    if (window.Loaded()) {
        context_->Loops().Run(loop);
    }
    context_->Gone(*view);
}

void QtDesktop::PopupMenu(ui::Window& owner, ui::Menu& menu, ui::PopupFlags flags,
                          std::optional<int> defaultItem) {
    if (!context_->TakesInput()) {
        return;
    }
    if (context_->Press().IsCapturing()) {
        context_->Press().Capture({&menu, flags, defaultItem});
        return;
    }
    if (WindowView* view = context_->ViewOf(owner)) {
        view->SyncNow();
    }
    // The press over the icon has usually shown the catcher already.
    std::optional<PointerCatcher> own;
    PointerCatcher* catcher = PointerCatcher::Current();
    if (catcher == nullptr) {
        catcher = &own.emplace();
    }
    catcher->Catch(std::chrono::milliseconds(300));
    const QPoint at = catcher->Position();
    QMenu& popup = popups_->Prepared(menu, defaultItem, context_->ParentFor(owner));
    std::optional<WaylandPopupHost> host;
    QPoint origin;
    if (QWidget* surface = catcher->Window(); surface != nullptr && WaylandPopupHost::Needed()) {
        host.emplace(popup, *surface);
        origin = catcher->Origin();
    }
    const std::optional<int> chosen = RunPopupMenu(popup, flags, at, context_->Loops(), origin);
    host.reset();
    catcher->Release();
    context_->PopupClosed();
    if (chosen && !context_->Loops().Ended()) {
        menu.Choose(*chosen);
    }
}

void QtDesktop::RunEventLoop() {
    if (!context_->Loops().Ended()) {
        QApplication::exec();
    }
}

void QtDesktop::EndProgram() {
    context_->Loops().EndAll();
    QApplication::quit();
}

bool QtDesktop::ShellNotifyIcon(std::uint32_t message, const ui::NotifyIconData& record) {
    LogEvent(ui::NotifyIconEventLine(message, record.Tip()));
    const bool done = icons_->Handle(message, record);
    if (done && message == ui::kNimAdd) {
        PreparePopupsOf(record.hWnd);
    }
    return done;
}

// The icon's menus are made ready in the pause before a popup opens (see
// Sleep), not as soon as the icon shows: laying them out loads the fonts and
// the text shaping, some megabytes that an idle program that has shown no
// menu yet need not hold, and the pause hides the time it takes.
void QtDesktop::PreparePopupsOf(std::uint32_t window) {
    if (std::find(popupsToPrepare_.begin(), popupsToPrepare_.end(), window) ==
        popupsToPrepare_.end()) {
        popupsToPrepare_.push_back(window);
    }
    ReturnFreedMemorySoon();
}

// The menus are built from a parsed copy of the settings store, which is
// dropped once they are: its many small blocks go back to the system when the
// handler that built them is done.
void QtDesktop::ReturnFreedMemorySoon() {
    if (std::exchange(memoryReturnQueued_, true)) {
        return;
    }
    QTimer::singleShot(0, application_.get(), [this] {
        memoryReturnQueued_ = false;
        posix::ReturnFreedMemory();
    });
}

void QtDesktop::PrepareWaitingPopups() {
    for (const std::uint32_t window : std::exchange(popupsToPrepare_, {})) {
        ui::Window* owner = ui::Window::FromHandle(window);
        if (owner == nullptr || context_->Loops().Ended()) {
            continue;
        }
        for (ui::Menu* menu : owner->Menus()) {
            QMenu& popup = popups_->Prepared(*menu, std::nullopt, context_->ParentFor(*owner));
            // Lays the items out and makes the native window now.
            popup.ensurePolished();
            popup.sizeHint();
            popup.winId();
        }
    }
}

std::optional<ui::ProcessId> QtDesktop::StartProgram(const std::string& path) {
    return posix::StartProgram(path);
}

// A program waited for (the configuration program) may have changed what the
// menus show: they are made ready again once the waiting handler is done.
int QtDesktop::WaitForProgram(ui::ProcessId process, int timeoutMilliseconds) {
    const int result = WaitForProgramEnd(process, timeoutMilliseconds, *context_);
    for (const std::uint32_t owner : icons_->Owners()) {
        PreparePopupsOf(owner);
    }
    return result;
}

bool QtDesktop::AnotherInstanceRunning() {
    if (!instanceLock_) {
        instanceLock_ = posix::InstanceLock::Acquire(programName_);
        if (instanceLock_ && instanceLock_->Held()) {
            forwardRequests_ = std::make_unique<ForwardRequests>(ForwardSocketPath(programName_));
        }
    }
    return !instanceLock_.has_value();
}

std::optional<std::string> QtDesktop::MissingInstanceGuard() {
    if (!instanceLock_ || instanceLock_->Held()) {
        return std::nullopt;
    }
    const std::string path = posix::InstanceLock::LockPath(programName_);
    return path.empty() ? std::string("(no home folder)") : path;
}

void QtDesktop::BringOtherInstanceForward() {
    AskToComeForward(ForwardSocketPath(programName_));
}

bool QtDesktop::WatchFolder(const std::string& folder, std::function<void()> changed) {
    // What the program shows may follow the change, and hosts that draw the
    // icon's menu themselves draw the one they were last told of.
    auto then_refresh_host_menus = [this, changed = std::move(changed)] {
        changed();
        icons_->RefreshHostMenus();
        ReturnFreedMemorySoon();
    };
    auto watch = std::make_unique<FolderWatch>(QString::fromStdString(folder),
                                               std::move(then_refresh_host_menus));
    const bool watching = watch->Watching();
    folderWatches_.push_back(std::move(watch));
    return watching;
}

// A small file is read at once; a large one takes seconds, during which
// the icon and its menus go on answering. A read that a later one overtook
// meanwhile reports so, and the later one counts.
ui::FileRead QtDesktop::ReadFile(const std::string& path) {
    const std::uint64_t read = ++readsStarted_;
    if (!posix::Files::IsLargeFile(path, kReadAtOnceBytes)) {
        return posix::Files::ReadFile(path);
    }
    ui::FileRead result =
        ReadWhileServingEvents([path] { return posix::Files::ReadFile(path); }, context_->Loops());
    if (readsStarted_ != read) {
        return common::Failure(ui::ReadFailure::Superseded);
    }
    return result;
}

std::optional<ui::MemoryStatus> QtDesktop::GlobalMemoryStatus() {
    return posix::ReadMemoryStatus();
}

std::string QtDesktop::ThousandsSeparator() {
    return QLocale::system().groupSeparator().toStdString();
}

// The page shows in the program's own help window, which needs no other program.
ui::HelpOutcome QtDesktop::ShowHelp(ui::Window& owner, const std::string& path) {
    return help_->Show(path, context_->ParentFor(owner)) ? ui::HelpOutcome::Shown
                                                         : ui::HelpOutcome::FileMissing;
}

}  // namespace desktop::qt
