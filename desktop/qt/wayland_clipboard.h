#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace desktop::qt {

// The Wayland clipboard, beside the one Qt serves. A Wayland compositor gives
// the clipboard only to a focused window holding a fresh input serial, which
// the tray program never has when an entry is chosen from its icon's menu
// (under XWayland the compositor even refuses to pass an X program's text on
// to Wayland programs). Compositors that offer the data-control protocol
// (wlroots' zwlr_data_control_manager_v1: sway, KDE) let a clipboard tool set
// it; wl-clipboard's wl-copy is that tool, and it keeps serving the text from
// a process of its own until the clipboard is set again. Where the compositor
// has no data-control (GNOME), wl-copy opens a short-lived window to get the
// focus and sets the clipboard from there: a program on Qt's Wayland platform
// has no other way to set it. Under XWayland such a compositor (mutter)
// passes the program's X clipboard on to Wayland programs by itself.

// What the session offers for the hand-over.
struct WaylandClipboardSession {
    bool waylandDisplay = false;     // WAYLAND_DISPLAY is set
    bool offersDataControl = false;  // the compositor offers data-control
    bool waylandClient = false;      // the program runs on Qt's Wayland platform
    std::string copyTool;            // the path of wl-copy; empty when missing
};

// The tool that sets the Wayland clipboard in such a session; none where it
// is not needed or cannot help: no Wayland session, no wl-copy installed, or
// an X11 program under a compositor without data-control, which passes the X
// clipboard on (wl-copy would only take the focus there for nothing).
std::optional<std::string> WaylandCopyTool(const WaylandClipboardSession& session);

// Runs the copy tool with the text on its input (or, without a text, to
// empty the clipboard) and waits up to the limit for it to hand the text
// over; true when it did.
bool RunCopyTool(const std::string& tool, std::optional<std::string_view> text,
                 std::chrono::milliseconds limit);

// This process's session, looked up once.
const WaylandClipboardSession& CurrentWaylandClipboardSession();

// Whether this process's session sets the Wayland clipboard with the tool.
bool SharesWithWaylandClipboard();

// Puts the text on (or, without one, empties) the Wayland clipboard where the
// session has the tool; false where it has not or the tool failed.
bool ShareWithWaylandClipboard(std::optional<std::string_view> text);

}  // namespace desktop::qt
