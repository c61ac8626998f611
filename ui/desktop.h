#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/result.h"
#include "ui/file_system.h"
#include "ui/global_shortcuts.h"
#include "ui/menu.h"
#include "ui/message_box.h"
#include "ui/notify_icon_data.h"
#include "ui/popup_flags.h"
#include "ui/window.h"

namespace ui {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct ScreenInfo {
    double widthTwips = 15360;
    double heightTwips = 11520;
    double twipsPerPixelX = 15;
    double twipsPerPixelY = 15;
};

// Physical memory, in bytes, and the share of it in use in percent.
struct MemoryStatus {
    std::uint32_t memoryLoad = 0;
    std::uint64_t totalPhys = 0;
    std::uint64_t availPhys = 0;
};

using ProcessId = std::int64_t;

// What came of showing the help file.
enum class HelpOutcome {
    Shown,
    FileMissing,
    // The file is there, but no program is set up to open such a file.
    NoViewer,
    // The file is there, but opening it failed for another reason.
    Failed,
};

// Results of waiting for a program.
inline constexpr int kWaitObject0 = 0;
inline constexpr int kWaitTimeout = 258;
inline constexpr int kWaitFailed = -1;
inline constexpr int kInfinite = -1;

// Why a file could not be read.
enum class ReadFailure {
    NotFound,     // nothing there, or a folder
    NotReadable,  // there, but it cannot be opened or read
    NotRegular,   // a FIFO, device or socket: never read, so never a hang
    TooLarge,     // more than the program can hold in memory
    Superseded,   // another read started meanwhile, whose result counts instead
};

// A whole file's bytes, or why they could not be read.
using FileRead = common::Result<std::string, ReadFailure>;

// A text that its holders share instead of copying: the tray program's entry
// text and the clipboard keep one copy between them, however large it is.
using SharedText = std::shared_ptr<const std::string>;

// How putting text on the clipboard ended.
enum class ClipboardStatus {
    Set,
    Refused,   // the clipboard could not be taken; it holds what it held
    TooLarge,  // not enough memory for the text; it holds what it held
};

// Every platform operation the two programs use. The programs' logic is
// written against this interface only; the Qt layer implements it for the
// Linux desktop and the tests script a fake.
class Desktop {
public:
    virtual ~Desktop() = default;

    // Reports and sound.
    // A modal message box; returns the button pressed.
    virtual MessageAnswer ShowMessage(std::string_view text, MessageStyle style,
                                      std::string_view title) = 0;
    virtual void Beep() = 0;

    // Clipboard, as plain UTF-8 text.
    // Empties the clipboard of every format and puts the text on it, in one
    // step: when the text cannot be placed the clipboard keeps what it held.
    // The clipboard keeps a reference to the text, not a copy.
    virtual ClipboardStatus SetClipboardText(SharedText text) = 0;

    // Pointer and screen, in screen pixels.
    virtual std::optional<Point> CursorPos() = 0;
    virtual bool SetCursorPos(int x, int y) = 0;
    virtual ScreenInfo Screen() = 0;
    virtual bool SetForegroundWindow(Window& window) = 0;
    virtual void Sleep(int milliseconds) = 0;

    // Windows and menus.
    // Shows a window and returns when it has been unloaded; the windows below
    // it take no input meanwhile.
    virtual void ShowModal(Window& window) = 0;
    // Shows a menu of `owner` as a popup at the pointer with popup flags and
    // an optional default item (by index, drawn in bold). Returns when the
    // menu has closed, after running the chosen item's Click.
    virtual void PopupMenu(Window& owner, Menu& menu, PopupFlags flags,
                           std::optional<int> defaultItem) = 0;
    // Runs the program's events until EndProgram.
    virtual void RunEventLoop() = 0;
    // Ends the program: no further event handler runs.
    virtual void EndProgram() = 0;

    // The notification-area icon: add (kNimAdd), change (kNimModify) or
    // delete (kNimDelete). Mouse events over the icon reach the window named
    // by the record's hWnd as its MouseMove, with the mouse message number
    // times the twips per pixel as the x position.
    virtual bool ShellNotifyIcon(std::uint32_t message, const NotifyIconData& record) = 0;

    // Processes.
    // Starts a program by its path (one argument, no shell) with a normal
    // window that gets the focus.
    virtual std::optional<ProcessId> StartProgram(const std::string& path) = 0;
    // Waits for a started program to end: kWaitObject0 when it ended,
    // kWaitTimeout after a finite time-out, kWaitFailed on failure. While it
    // waits the program answers no input but keeps serving the clipboard.
    virtual int WaitForProgram(ProcessId process, int timeoutMilliseconds) = 0;
    // True when another instance of this program runs for this user.
    virtual bool AnotherInstanceRunning() = 0;
    // After AnotherInstanceRunning said false: where the guard against a
    // second instance should have been made when none could be (so that the
    // answer means nothing), in words for the user; nothing when it guards.
    virtual std::optional<std::string> MissingInstanceGuard() = 0;
    // Asks the instance that runs already to bring its windows to the front.
    virtual void BringOtherInstanceForward() = 0;

    // Files and folders.
    // The files and folders the programs see, for tests and lists.
    virtual FileSystem& Files() = 0;
    // Reads a whole file. The desktop may run other events meanwhile (a large
    // file takes seconds), but returns only when the read has ended.
    virtual FileRead ReadFile(const std::string& path) = 0;
    // Runs `changed` from the program's events after a file of the folder was
    // created, written, renamed or removed (several changes may give one
    // call). A folder that does not exist yet is watched once it exists
    // beneath its nearest existing parent. False when nothing can be watched.
    virtual bool WatchFolder(const std::string& folder, std::function<void()> changed) = 0;

    // Machine.
    virtual std::optional<MemoryStatus> GlobalMemoryStatus() = 0;
    // The thousands separator of the user's locale ("," in English).
    virtual std::string ThousandsSeparator() = 0;
    // Shows the help file, or says why it cannot be shown.
    virtual HelpOutcome ShowHelp(Window& owner, const std::string& path) = 0;

    // Keyboard shortcuts for the whole session.
    virtual ShortcutRoad GlobalShortcutRoad() = 0;
    // Takes a combination for an action, in place of the one the action held.
    virtual ShortcutGrab GrabShortcut(ShortcutAction action, const Shortcut& shortcut) = 0;
    // Gives back the combination an action holds; nothing when it holds none.
    virtual void ReleaseShortcut(ShortcutAction action) = 0;
    // Runs `pressed` from the program's events at each press of a taken
    // combination, and where the desktop binds the keys itself, at each call
    // of the action's method on the session bus.
    virtual void OnShortcut(std::function<void(ShortcutAction)> pressed) = 0;
    // Where the desktop is asked (ShortcutRoad::DesktopAsks), GrabShortcut
    // answers Waiting and the desktop's answer comes later: runs `answered`
    // from the program's events with it, and again whenever the desktop
    // changes the keys. Desktops that answer at once never call it.
    virtual void OnShortcutOutcome(
        std::function<void(ShortcutAction, const ShortcutOutcome&)> answered) {
        static_cast<void>(answered);
    }
    // The tray program's report of what it could take, kept for this user
    // where Setup finds it; the empty text when there is none.
    virtual void WriteShortcutReport(const std::string& text) = 0;
    virtual std::string ReadShortcutReport() = 0;
    // The folder that holds the report, to watch for its changes; empty when
    // there is none.
    virtual std::string ShortcutReportFolder() = 0;
};

}  // namespace ui
