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
// a process of its own until the clipboard is set again.

// What the session offers for the hand-over.
struct WaylandClipboardSession {
    bool waylandDisplay = false;     // WAYLAND_DISPLAY is set
    bool offersDataControl = false;  // the compositor offers data-control
    std::string copyTool;            // the path of wl-copy; empty when missing
};

// The tool that sets the Wayland clipboard in such a session; none where Qt's
// own clipboard is all there is (no Wayland session, a compositor without
// data-control, on which wl-copy would open a window to get the focus, or no
// wl-copy installed).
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
