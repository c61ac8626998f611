#include "desktop/win32/win32_desktop.h"

#include "desktop/win32/background_read.h"
#include "desktop/win32/cleanable_folder.h"
#include "desktop/win32/clipboard.h"
#include "desktop/win32/desktop_context.h"
#include "desktop/win32/event_log.h"
#include "desktop/win32/files.h"
#include "desktop/win32/form_window.h"
#include "desktop/win32/help_outcome.h"
#include "desktop/win32/hot_keys.h"
#include "desktop/win32/message_box.h"
#include "desktop/win32/notify_icons.h"
#include "desktop/win32/other_instance.h"
#include "desktop/win32/popup_menu.h"
#include "desktop/win32/screen_units.h"
#include "desktop/win32/system_info.h"
#include "desktop/win32/wide_text.h"
#include "ui/event_log_line.h"
// After the Windows API itself.
#include <commctrl.h>

namespace desktop::win32 {

namespace {

// The buttons, boxes and lists of the common controls' version 6, which the
// programs' manifest asks for, registered before the first control.
void LoadCommonControls() {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES;
    ::InitCommonControlsEx(&controls);
}
// Files up to this size are read on the message thread: it takes milliseconds.
constexpr std::uint64_t kReadAtOnceBytes = 8u << 20;

}  // namespace

Win32Desktop::Win32Desktop(std::string programName)
    : context_(std::make_unique<DesktopContext>()), programName_(std::move(programName)) {
    LoadCommonControls();
    icons_ = std::make_unique<NotifyIcons>(
        [this](std::uint32_t window) { return context_->HandleFor(window); });
    context_->App().OnTaskbarCreated([this] { icons_->TaskbarCreated(); });
    context_->App().OnCloseAsked([this] { CloseAllForms(); });
}

Win32Desktop::~Win32Desktop() {
    context_->App().OnTaskbarCreated({});
    context_->App().OnCloseAsked({});
    icons_.reset();
    context_.reset();
}

// Every loaded form closes as when the user closes it, the topmost first, so
// that each program ends through its own shutdown: the tray program's host
// window takes its icon away, the configuration program's main window
// records what it records when it closes. A program whose forms have no
// window yet (the tray program while it waits at its first run) ends all the
// same.
void Win32Desktop::CloseAllForms() {
    for (const ui::WindowHandle handle : context_->LoadedForms()) {
        if (ui::Window* form = ui::Window::FromHandle(handle); form != nullptr && form->Loaded()) {
            form->UserCloses();
        }
    }
    context_->Loops().EndAll();
}

ui::MessageAnswer Win32Desktop::ShowMessage(std::string_view text, ui::MessageStyle style,
                                            std::string_view title) {
    LogEvent(ui::MessageEventLine(style, title, text));
    if (context_->Loops().Ended()) {
        return AnswerWithoutBox(style);
    }
    return RunMessageBox(text, style, title, context_->Topmost());
}

void Win32Desktop::Beep() {
    ::MessageBeep(0);
}

ui::ClipboardStatus Win32Desktop::SetClipboardText(ui::SharedText text) {
    if (text == nullptr) {
        return ui::ClipboardStatus::Refused;
    }
    return win32::SetClipboardText(context_->App().Handle(), *text);
}

std::optional<ui::Point> Win32Desktop::CursorPos() {
    POINT at{};
    if (!::GetCursorPos(&at)) {
        return std::nullopt;
    }
    return ui::Point{at.x, at.y};
}

bool Win32Desktop::SetCursorPos(int x, int y) {
    return ::SetCursorPos(x, y) != FALSE;
}

ui::ScreenInfo Win32Desktop::Screen() {
    return PrimaryScreenInfo();
}

bool Win32Desktop::SetForegroundWindow(ui::Window& window) {
    HWND handle = context_->HandleFor(window);
    return handle != nullptr && ::SetForegroundWindow(handle) != FALSE;
}

void Win32Desktop::Sleep(int milliseconds) {
    if (milliseconds > 0 && !context_->Loops().Ended()) {
        ::Sleep(static_cast<DWORD>(milliseconds));
    }
}

// The window is owned by the form below it, which takes no input meanwhile;
// the first form belongs to the program's hidden window, which keeps it out
// of the taskbar unless it asks to be shown there.
void Win32Desktop::ShowModal(ui::Window& window) {
    if (context_->Loops().Ended() || !window.Loaded()) {
        return;
    }
    context_->DropHiddenWindow(window);
    HWND below = context_->Topmost();
    HWND owner = below != nullptr         ? below
                 : window.ShowInTaskbar() ? nullptr
                                          : context_->App().Handle();
    auto form = std::make_unique<FormWindow>(window, *context_, owner);
    bool unloaded = false;
    form->OnUnloaded([&unloaded] {
        unloaded = true;
        MessageLoops::Wake();
    });
    context_->Shown(*form);
    if (below != nullptr) {
        ::EnableWindow(below, FALSE);
    }
    form->Present();
    context_->Loops().Run([&] { return unloaded || !window.Loaded(); }, form->Handle());
    // The form below takes input again before this one goes, so that it
    // becomes the active window.
    if (below != nullptr) {
        ::EnableWindow(below, TRUE);
    }
    form->Hide();
    context_->Gone(*form);
    form.reset();
}

void Win32Desktop::PopupMenu(ui::Window& owner, ui::Menu& menu, ui::PopupFlags flags,
                             std::optional<int> defaultItem) {
    if (!context_->TakesInput()) {
        return;
    }
    HWND handle = context_->HandleFor(owner);
    if (handle == nullptr) {
        return;
    }
    const std::optional<int> chosen = RunPopupMenu(handle, menu, flags, defaultItem);
    if (chosen && context_->TakesInput()) {
        menu.Choose(*chosen);
    }
}

void Win32Desktop::RunEventLoop() {
    context_->Loops().Run([] { return false; });
}

void Win32Desktop::EndProgram() {
    context_->Loops().EndAll();
}

bool Win32Desktop::ShellNotifyIcon(std::uint32_t message, const ui::NotifyIconData& record) {
    LogEvent(ui::NotifyIconEventLine(message, record.Tip()));
    return icons_->Handle(message, record);
}

std::optional<ui::ProcessId> Win32Desktop::StartProgram(const std::string& path) {
    return processes_.Start(path);
}

// The program answers no user input while it waits: what the user did
// meanwhile (presses on the tray icon among it) is dropped, not answered
// later. Other messages are dispatched, so that a program that sends to all
// windows (a broadcast, a DDE conversation) does not stall until the wait
// ends.
int Win32Desktop::WaitForProgram(ui::ProcessId process, int timeoutMilliseconds) {
    const int result = context_->WaitWithoutInput([&] {
        return processes_.Wait(process, timeoutMilliseconds, [this](HANDLE handle, DWORD time) {
            return context_->Loops().WaitDispatching(handle, time);
        });
    });
    return result;
}

bool Win32Desktop::AnotherInstanceRunning() {
    if (!instance_) {
        instance_.emplace(programName_);
    }
    return instance_->AnotherInstance();
}

void Win32Desktop::BringOtherInstanceForward() {
    BringOtherInstanceWindowsForward();
}

bool Win32Desktop::WatchFolder(const std::string& folder, std::function<void()> changed) {
    auto watch = std::make_unique<FolderWatch>(folder, std::move(changed));
    const bool watching = watch->Watching();
    folderWatches_.push_back(std::move(watch));
    return watching;
}

// A small file is read at once; a large one takes seconds, during which
// the icon and its menus go on answering. A read that a later one overtook
// meanwhile reports so, and the later one counts.
ui::FileRead Win32Desktop::ReadFile(const std::string& path) {
    const std::uint64_t read = ++readsStarted_;
    if (!win32::Files::IsLargeFile(path, kReadAtOnceBytes)) {
        return win32::Files::ReadFile(path);
    }
    ui::FileRead result = ReadWhileServingMessages([path] { return win32::Files::ReadFile(path); },
                                                   context_->Loops());
    if (readsStarted_ != read) {
        return common::Failure(ui::ReadFailure::Superseded);
    }
    return result;
}

std::optional<ui::MemoryStatus> Win32Desktop::GlobalMemoryStatus() {
    return ReadMemoryStatus();
}

std::string Win32Desktop::ThousandsSeparator() {
    return UserThousandsSeparator();
}

// The help page opens in the desktop's own viewer for it.
ui::HelpOutcome Win32Desktop::ShowHelp(ui::Window& owner, const std::string& path) {
    if (!files_.FileExists(path)) {
        return ui::HelpOutcome::FileMissing;
    }
    FormWindow* shown = context_->ShownView(owner);
    const std::wstring file = Widen(path);
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(shown != nullptr ? shown->Handle() : nullptr, L"open", file.c_str(),
                        nullptr, nullptr, SW_SHOWNORMAL));
    return HelpOutcomeOf(result);
}

}  // namespace desktop::win32
